#pragma once
#include <span>

/// Weighted choice among entries with non-negative weights.
namespace WeightedChoice {

/// Sum of the weights; the range a draw is taken from is [0, total].
float Total(std::span<const float> weights);

/// The entry a draw `r` in [0, Total] lands on: walking the entries in order, the first one that takes
/// the remainder below zero, or to within 0.000001 of it (a draw on a boundary goes to the earlier
/// entry). -1 when there are no entries or the draw lies beyond the total.
int Pick(std::span<const float> weights, float r);

}  // namespace WeightedChoice
