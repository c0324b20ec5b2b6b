/*
 * Adds up what a model is charged and throws once the total passes the limit; an exact fit is
 * allowed, and nothing is ever given back.
 */
#include "model_budget.h"

#include <string>

#include "dictionary/errors.h"

namespace quorbel {

namespace {
constexpr std::uint64_t AllocationOverhead = 16;

std::string SizeText(std::uint64_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}
}  // namespace

void TModelBudget::Spend(std::uint64_t bytes) {
  FUsed += bytes;
  if (FUsed > FLimit)
    throw EOutOfMemory("Out of memory: the dictionary needs more than the " + SizeText(FLimit) + " that Quorbel allows for a dictionary it edits.");
}

void TModelBudget::SpendOnBlock(std::uint64_t size) {
  // An empty block costs nothing, not even the overhead.
  if (size != 0) Spend(size + AllocationOverhead);
}

}  // namespace quorbel
