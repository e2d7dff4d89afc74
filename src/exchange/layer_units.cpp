#include "exchange/layer_units.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace borvik::exchange {

std::vector<int> UnitsOfLayers(const model::LayerTable& layers,
                               const std::vector<model::UnitInterval>& units) {
  const int count = layers.LayerCount();
  std::vector<float> middles(count);
  for (int slot = 1; slot <= count; ++slot) {
    const model::LayerRecord layer = layers.Get(slot);
    middles[slot - 1] = layer.top + (layer.bot - layer.top) / 2;
  }
  // Layers go down, so do their middles. next[i] leads to the first layer
  // from i on still without a unit (count: none), so a unit over layers
  // already taken skips them at once.
  std::vector<int> next(count + 1);
  std::iota(next.begin(), next.end(), 0);
  const auto firstFree = [&](int i) {
    int root = i;
    while (next[root] != root) root = next[root];
    while (next[i] != root) i = std::exchange(next[i], root);
    return root;
  };
  std::vector<int> unitOf(count, -1);
  for (std::size_t u = 0; u < units.size(); ++u) {
    const auto from = std::lower_bound(middles.begin(), middles.end(), units[u].top);
    const auto to = std::upper_bound(from, middles.end(), units[u].bottom);
    const int end = static_cast<int>(to - middles.begin());
    for (int i = firstFree(static_cast<int>(from - middles.begin())); i < end; i = firstFree(i)) {
      unitOf[i] = static_cast<int>(u);
      next[i] = i + 1;
    }
  }
  return unitOf;
}

}  // namespace borvik::exchange
