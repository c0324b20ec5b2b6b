// An archive edit interrupted after any of its steps leaves the archive readable with its
// old members, or with the new ones once the last step is done; a new archive's files are
// each complete or absent. A failure (a thrown error) also takes back what it added; a
// process that ends abruptly (POSIX: a forked child that exits at the step) cannot, and
// its leftovers must be harmless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "archive/img_edit.h"
#include "archive/tests/edit_fixture.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quorbel::edit_tests {
namespace {

struct TInjectedFailure {};

constexpr int EndedAtStep = 42;

// The steps of the edit and the files it writes, from a run that is not interrupted.
struct TFullRun {
  std::vector<TEditStep> Steps;
  std::map<std::string, TBytes> Outputs;  // out.img and out.dir of a new archive
};

TFullRun RunWhole(TArchiveVersion version, TMode mode, const TEditCase& edit) {
  TEditFixture fixture(version);
  TFullRun run;
  RunEdit(fixture, mode, edit.Edits(fixture), [&](TEditStep step) { run.Steps.push_back(step); });
  if (mode == TMode::NewFile)
    for (const auto& [name, bytes] : fixture.Snapshot())
      if (name.starts_with("out.")) run.Outputs[name] = bytes;
  return run;
}

bool HasTemporaries(const std::map<std::string, TBytes>& files) {
  for (const auto& [name, bytes] : files)
    if (name.starts_with(".quorbel-")) return true;
  return false;
}

class InterruptedEdit : public testing::TestWithParam<std::tuple<TArchiveVersion, TMode, TEditCase>> {
protected:
  // After an interruption at step k of the whole run.
  void ExpectOldOrNew(const TEditFixture& fixture, const std::map<std::string, TBytes>& before, const TFullRun& whole,
                      std::size_t k, bool ended) {
    const auto& [version, mode, edit] = GetParam();
    const bool done = k + 1 == whole.Steps.size();
    const auto after = fixture.Snapshot();
    if (mode == TMode::InPlace) {
      EXPECT_EQ(ReadMembers(fixture.Archive()), done ? ExpectedMembers(fixture, edit) : fixture.Old());
      // A failure takes back the bytes it added; an abrupt end leaves them, unused.
      if (!done && !ended) {
        EXPECT_EQ(after, before);
      }
    } else {
      for (const auto& [name, bytes] : before) {
        EXPECT_EQ(after.at(name), bytes) << name << " changed";
      }
      for (const auto& [name, bytes] : whole.Outputs) {
        const auto written = after.find(name);
        if (written != after.end()) {
          EXPECT_EQ(written->second, bytes) << name << " is incomplete";
        } else {
          EXPECT_FALSE(done) << name << " is missing";
        }
      }
      if (done) {
        EXPECT_EQ(ReadMembers(ResultOf(fixture, mode)), ExpectedMembers(fixture, edit));
      }
    }
    if (!ended) {
      EXPECT_FALSE(HasTemporaries(after));
    }
  }
};

TEST_P(InterruptedEdit, FailureAfterEachStepLeavesTheOldArchiveOrTheNewOne) {
  const auto& [version, mode, edit] = GetParam();
  const TFullRun whole = RunWhole(version, mode, edit);
  ASSERT_FALSE(whole.Steps.empty());
  for (std::size_t k = 0; k < whole.Steps.size(); ++k) {
    SCOPED_TRACE("failure after step " + std::to_string(k + 1) + " of " + std::to_string(whole.Steps.size()));
    TEditFixture fixture(version);
    const auto before = fixture.Snapshot();
    const auto failAt = [&](TEditStep step) {
      if (step == whole.Steps[k]) throw TInjectedFailure{};
    };
    EXPECT_THROW(RunEdit(fixture, mode, edit.Edits(fixture), failAt), TInjectedFailure);
    ExpectOldOrNew(fixture, before, whole, k, false);
  }
}

#ifndef _WIN32
TEST_P(InterruptedEdit, ProcessEndingAfterEachStepLeavesTheOldArchiveOrTheNewOne) {
  const auto& [version, mode, edit] = GetParam();
  const TFullRun whole = RunWhole(version, mode, edit);
  for (std::size_t k = 0; k < whole.Steps.size(); ++k) {
    SCOPED_TRACE("process ended after step " + std::to_string(k + 1) + " of " + std::to_string(whole.Steps.size()));
    TEditFixture fixture(version);
    const auto before = fixture.Snapshot();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // No destructor, no handler: the process is gone as after a kill.
      try {
        RunEdit(fixture, mode, edit.Edits(fixture), [&](TEditStep step) {
          if (step == whole.Steps[k]) std::_Exit(EndedAtStep);
        });
      } catch (...) {
      }
      std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EndedAtStep) << "the child ended otherwise";
    ExpectOldOrNew(fixture, before, whole, k, true);
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedEdit,
                         testing::Combine(testing::Values(TArchiveVersion::One, TArchiveVersion::Two),
                                          testing::Values(TMode::NewFile, TMode::InPlace),
                                          testing::ValuesIn(EditCases())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == TArchiveVersion::One ? "V1" : "V2") +
                                  (std::get<1>(info.param) == TMode::InPlace ? "InPlace" : "NewFile") +
                                  std::get<2>(info.param).Name;
                         });

}  // namespace
}  // namespace quorbel::edit_tests
