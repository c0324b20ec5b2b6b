#include "srgb.h"

#include <algorithm>
#include <cmath>

namespace quorbel {

namespace {

double Decode(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

TSrgbTables MakeTables() {
  TSrgbTables tables{};
  for (int v = 0; v < 256; ++v) tables.Linear[v] = static_cast<float>(Decode(v / 255.0));
  for (int v = 0; v < 255; ++v) tables.Boundaries[v] = static_cast<float>(Decode((v + 0.5) / 255.0));
  return tables;
}

}  // namespace

const TSrgbTables& SrgbTables() {
  static const TSrgbTables tables = MakeTables();
  return tables;
}

std::uint8_t LinearToSrgb(const TSrgbTables& tables, float linear) {
  // The encoding rises with the light, so the nearest value is the number of boundaries
  // at or below it.
  const auto& boundaries = tables.Boundaries;
  return static_cast<std::uint8_t>(std::upper_bound(boundaries.begin(), boundaries.end(), linear) - boundaries.begin());
}

}  // namespace quorbel
