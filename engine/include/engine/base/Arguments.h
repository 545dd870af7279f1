#pragma once
// Reading program arguments: "--name value" pairs and flags, whole-number and "WxH" values.
// The desktop program and the tools parse their command lines with these.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A whole number and nothing else ("12", "-3"); false for "", "12abc", "1.5" or overflow.
bool parseInteger(std::string_view text, int* out);

// The value `text` of the option `option` as a whole number in lowest..highest. False, with
// `error` saying which and why ("... is too large", "... is not a whole number"), otherwise.
bool parseIntegerOption(std::string_view option, std::string_view text, int lowest, int highest,
                        int* out, std::string* error);

// "540x960" -> 540, 960; false for anything else or a side outside smallest..largest.
bool parseSize(std::string_view text, int smallest, int largest, int* width, int* height);

class ArgumentReader {
  public:
    // "--name=value" counts as "--name" followed by "value".
    explicit ArgumentReader(std::vector<std::string> args);

    // The next argument, or null after the last one.
    const std::string* next();
    // The argument after the current option, taken as its value; false at the end of the list,
    // with `error` saying which option lacks it.
    bool value(std::string* out, std::string* error);

  private:
    std::vector<std::string> args_;
    std::size_t next_ = 0;
};

}  // namespace engine
