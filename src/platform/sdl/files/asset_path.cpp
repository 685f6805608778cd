/*
 * Joins root and path without doubling the slash: "data" and "data/" both give "data/gra/x"; an
 * absolute path ignores the root.
 */
#include "platform/sdl/files/asset_path.h"

namespace ostravik {

std::string ResolveAssetPath(const std::string& root, const std::string& path) {
  if (root.empty() || path.empty() || path.front() == '/') return path;
  if (root.back() == '/') return root + path;
  return root + "/" + path;
}

}  // namespace ostravik
