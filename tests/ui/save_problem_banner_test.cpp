// The player's message about saving: raised once per problem, shown by the banner until saving works.

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <vector>

#include "framework/save_notice.h"
#include "tests/common/engine_fixture.h"
#include "ui/save_problem_banner.h"

namespace {

using Common::SaveNotice;

class SaveProblemBannerTest : public testing_support::EngineTest {};

TEST_F(SaveProblemBannerTest, ShowsTheMessageOnceAndHidesWhenSavingWorksAgain) {
    std::vector<std::string> raised;
    // Counts the messages apart from the banner, so the test can tell a repeated report that
    // raises nothing from one that merely leaves the same text showing.
    SaveNotice::OnSaveProblem().Add([&](const std::string& text) { raised.push_back(text); });
    UI::SaveProblemBanner* banner = UI::SaveProblemBanner::AddTo(*Make("Messages"));
    engine::SceneObject* strip = banner->Owner().FindChild("SaveProblem");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(banner->Text().empty());
    EXPECT_FALSE(strip->ActiveSelf());

    SaveNotice::Report(SaveNotice::Problem::DiskFull);
    SaveNotice::Report(SaveNotice::Problem::DiskFull);  // still failing: no second message
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(banner->Text(), raised[0]);
    EXPECT_FALSE(banner->Text().empty());
    EXPECT_TRUE(strip->ActiveSelf());

    SaveNotice::Report(SaveNotice::Problem::ReadOnly);  // another reason is worth telling
    // The banner has one text, so the newer problem replaces the older.
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(banner->Text(), raised[1]);

    // Clearing hides the strip and raises no message of its own: the count stays at 2 until the
    // next report makes it 3.
    SaveNotice::Clear();
    EXPECT_TRUE(banner->Text().empty());
    EXPECT_FALSE(strip->ActiveSelf());
    SaveNotice::Report(SaveNotice::Problem::DiskFull);  // a new episode is told anew
    EXPECT_EQ(raised.size(), 3u);
}

// Codes are grouped by remedy: a full disk and a used-up quota both ask for space, while a
// read-only file system and a denied permission both refuse the write. EIO fits neither group and
// becomes Other.
TEST(SaveNoticeProblem, SystemErrorsMapToWhatThePlayerCanDo) {
    EXPECT_EQ(SaveNotice::FromErrorCode(ENOSPC), SaveNotice::Problem::DiskFull);
    EXPECT_EQ(SaveNotice::FromErrorCode(EDQUOT), SaveNotice::Problem::DiskFull);
    EXPECT_EQ(SaveNotice::FromErrorCode(EROFS), SaveNotice::Problem::ReadOnly);
    EXPECT_EQ(SaveNotice::FromErrorCode(EACCES), SaveNotice::Problem::ReadOnly);
    EXPECT_EQ(SaveNotice::FromErrorCode(EIO), SaveNotice::Problem::Other);
}

}  // namespace
