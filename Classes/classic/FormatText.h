#pragma once
// Numbers into a localized text: each "%d" takes the next integer, "%%" is one "%", and any other
// "%" stays as it is. A text file can therefore never make the formatting read what it was not
// given (a "%s" or a missing argument shows as written).
#include <initializer_list>
#include <string>

std::string formatText(const std::string& format, std::initializer_list<int> numbers);
