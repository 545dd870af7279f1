#pragma once
// Numbers into texts from the text files. The texts come from data files, so they are never
// used as printf formats: each "%d" takes the next number in decimal, and every other byte (a
// stray "%s" included) is copied as it stands. Placeholders beyond the numbers given stay "%d".
#include <initializer_list>
#include <string>
#include <string_view>

std::string formatNumbers(std::string_view text, std::initializer_list<long long> numbers);
