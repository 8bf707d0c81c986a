#pragma once
// The --body option of the subcommands: a body by name in any letter case or by code.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace qv::cli {

// The body code of a --body value: a body of `named` by its name (BodyName) in any
// letter case, or else any whole number 0..255 as a body code. CliError "--body:
// unknown body '<text>'" otherwise.
std::uint8_t ParseBodyOption(const std::string& text, std::initializer_list<int> named);

// As ParseBodyOption, for a command that computes only the bodies in `allowed` (named by
// their names): CliError "Body not allowed here (<name>)." for any other body code.
std::uint8_t ParseAllowedBodyOption(const std::string& text, std::initializer_list<int> allowed);

}  // namespace qv::cli
