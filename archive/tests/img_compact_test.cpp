// Compacting a version 1 archive in place, and what a run in place killed at any step
// leaves: the next run in place removes or reuses every file of ours beside the archive,
// and the archive reads with its old members or its new ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "archive/img_edit.h"
#include "archive/tests/edit_fixture.h"
#include "dictionary/native_path.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quorbel::edit_tests {
namespace {

constexpr int EndedAtStep = 42;

std::vector<std::string> Temporaries(const TEditFixture& fixture) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : fixture.Snapshot())
    if (name.starts_with(".quorbel-")) names.push_back(name);
  return names;
}

TArchiveEdits Compacting(TArchiveEdits edits) {
  edits.Compact = true;
  return edits;
}

// Replacing and removing leaves the old bytes behind in version 1; a compaction takes
// them out, the members as they were, and a compaction of a compact archive changes nothing.
TEST(CompactArchive, TakesOutTheSpaceNoEntryUses) {
  TEditFixture fixture(TArchiveVersion::One);
  EditArchiveInPlace(fixture.Archive(),
                     {.Removes = {"grass.txd"}, .Replaces = {{"car.dff", fixture.File("new.txd")}}});
  const TMembers members = ReadMembers(fixture.Archive());
  const auto size = [&] { return std::filesystem::file_size(FileSystemPath(fixture.Archive())); };
  const std::uintmax_t before = size();

  const TEditSummary summary = EditArchiveInPlace(fixture.Archive(), Compacting({}));
  EXPECT_EQ(ReadMembers(fixture.Archive()), members);
  // player.txd 1 sector, car.dff now 3 (5000 bytes), empty.col none.
  EXPECT_EQ(size(), 4u * 2048);
  EXPECT_EQ(summary.Freed, before - 4u * 2048);
  EXPECT_EQ(Temporaries(fixture), std::vector<std::string>{});

  const auto compacted = fixture.Snapshot();
  EXPECT_EQ(EditArchiveInPlace(fixture.Archive(), Compacting({})).Freed, 0u);
  EXPECT_EQ(fixture.Snapshot(), compacted);
}

// A compaction that fails before its archive takes its name leaves the old files alone.
TEST(CompactArchive, AFailureBeforeTheArchiveIsPlacedChangesNothing) {
  struct TInjectedFailure {};
  for (const TEditStep failing : {TEditStep::ArchiveWritten, TEditStep::DirectoryWritten}) {
    TEditFixture fixture(TArchiveVersion::One);
    EditArchiveInPlace(fixture.Archive(), {.Removes = {"grass.txd"}});
    const auto before = fixture.Snapshot();
    EXPECT_THROW(EditArchiveInPlace(fixture.Archive(), Compacting({}),
                                    [&](TEditStep step) {
                                      if (step == failing) throw TInjectedFailure{};
                                    }),
                 TInjectedFailure);
    EXPECT_EQ(fixture.Snapshot(), before);
  }
}

#ifndef _WIN32
using TKillCase = std::tuple<TArchiveVersion, bool, TEditCase>;  // version, compact, edit

class KilledInPlace : public testing::TestWithParam<TKillCase> {};

// The child ends at each step as after a kill (no destructor, no handler); the next run in
// place, with no change, leaves no file of ours, and the members are the old ones, or the
// new ones once the edited archive took its name.
TEST_P(KilledInPlace, TheNextRunLeavesNoTemporaryAndTheOldOrTheNewMembers) {
  const auto& [version, compact, edit] = GetParam();
  std::vector<TEditStep> steps;
  {
    TEditFixture fixture(version);
    TArchiveEdits edits = edit.Edits(fixture);
    edits.Compact = compact;
    EditArchiveInPlace(fixture.Archive(), edits, [&](TEditStep step) { steps.push_back(step); });
  }
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("killed after step " + std::to_string(k + 1) + " of " + std::to_string(steps.size()));
    TEditFixture fixture(version);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        TArchiveEdits edits = edit.Edits(fixture);
        edits.Compact = compact;
        EditArchiveInPlace(fixture.Archive(), edits, [&](TEditStep step) {
          if (step == steps[k]) std::_Exit(EndedAtStep);
        });
      } catch (...) {
      }
      std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EndedAtStep) << "the child ended otherwise";

    EditArchiveInPlace(fixture.Archive(), {});
    EXPECT_EQ(Temporaries(fixture), std::vector<std::string>{});
    // The archive in place holds the edit from the step where it took its name on.
    const bool placed = k + 1 == steps.size() || steps[k] == TEditStep::ArchivePlaced;
    EXPECT_EQ(ReadMembers(fixture.Archive()), placed ? ExpectedMembers(fixture, edit) : fixture.Old());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledInPlace,
                         testing::Combine(testing::Values(TArchiveVersion::One, TArchiveVersion::Two), testing::Bool(),
                                          testing::ValuesIn(EditCases())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == TArchiveVersion::One ? "V1" : "V2") +
                                  (std::get<1>(info.param) ? "Compact" : "") + std::get<2>(info.param).Name;
                         });
#endif

}  // namespace
}  // namespace quorbel::edit_tests
