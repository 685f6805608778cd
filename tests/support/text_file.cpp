/*
 * Reads a whole file through its stream buffer; binary mode leaves line endings untranslated.
 */
#include "support/text_file.h"

#include <fstream>
#include <sstream>

namespace ostravik::testing {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace ostravik::testing
