#include "cli/ChoiceOption.h"

#include <cctype>

namespace qv::cli {

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace qv::cli
