/*
 * Checks how partial downloads are recognised by file name and when they are deleted from the data
 * directory. Such a name holds the final file name, the id of the process that wrote it and a
 * serial number. One cleanup sweeps the whole directory and spares the running process, while the
 * other belongs to a single item and runs when the item is shown or downloaded again.
 */
#include "content/download_leftovers.h"

#include <unistd.h>

#include "content_fixture.h"
#include "platform/engine/settings_store.h"

using namespace rubo;
using namespace rubo_content_test;

namespace {

// Leftover("gm_An_game_000110", 4242, 3) gives "gm_An_game_000110.part-4242-3", the form that the
// parser must accept.
std::string Leftover(const std::string& file, long pid, int serial = 0) {
    return file + ".part-" + std::to_string(pid) + "-" + std::to_string(serial);
}

TEST(DownloadLeftovers, NamesAreRecognisedWithTheirTargetAndProcess) {
    struct Case {
        std::string name;
        bool leftover;
        std::string target;
        long pid;
    };
    // A leftover needs a non-empty target, a numeric process id and a serial. Missing any one of
    // them makes it an ordinary file that must not be deleted.
    const Case cases[] = {
        {"gm_An_game_000110.part-4242-3", true, "gm_An_game_000110", 4242},
        {"thumbnail_game_000110.png.part-7-0", true, "thumbnail_game_000110.png", 7},
        {"gm_An_game_000110", false, "", 0},
        {"gm_An_game_000110.part-", false, "", 0},
        {"gm_An_game_000110.part-12", false, "", 0},
        {"gm_An_game_000110.part-a-1", false, "", 0},
        {"gm_An_game_000110.part-1-", false, "", 0},
        {".part-1-2", false, "", 0},
        {"notes.part-one.txt", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string target;
        long pid = 0;
        EXPECT_EQ(DownloadLeftovers::Parse(c.name, &target, &pid), c.leftover) << c.name;
        // For a refused name the test makes no demand on the output arguments, so callers should
        // read them only after a true result.
        if (!c.leftover) continue;
        EXPECT_EQ(target, c.target) << c.name;
        EXPECT_EQ(pid, c.pid) << c.name;
    }
}

class DownloadLeftoversTest : public ContentTest {
protected:
    void Place(const std::string& name) {
        ASSERT_TRUE(engine::File::WriteAllBytes(Local(name), {1, 2, 3})) << name;
    }
    // The offset makes this id differ from the test's own, so files carrying it count as another
    // run's.
    const long otherRun = ::getpid() + 100000;
};

TEST_F(DownloadLeftoversTest, EarlierRunsLeftoversGoOursAndOtherFilesStay) {
    const std::string earlier = Leftover("gm_An_game_000110", otherRun, 4);
    const std::string ours = Leftover("gm_An_game_000130", ::getpid());
    for (const auto& name : {earlier, ours, std::string("gm_An_game_000120"), std::string("0")})
        Place(name);
    // The result counts deleted files: of the four placed, just the one with the foreign process
    // id goes.
    EXPECT_EQ(DownloadLeftovers::RemoveFromEarlierRuns(data), 1);
    EXPECT_FALSE(fs::exists(Local(earlier)));
    for (const char* kept : {"gm_An_game_000120", "0"}) EXPECT_TRUE(fs::exists(Local(kept)));
    EXPECT_TRUE(fs::exists(Local(ours))) << "a download of this process is never touched";
}

TEST_F(DownloadLeftoversTest, AListedItemWithoutItsBundleOffersADownloadAndLosesItsLeftovers) {
    PutSample();
    // The saved list claims the game while no bundle is on disk. It is set before the scene opens,
    // so the item meets this state when it starts.
    engine::PlayerPrefs::SetString(Constants::GAME_SAVED_KEY, "game_000110-");
    const std::string killed = Leftover("gm_An_game_000110", otherRun, 2);
    const std::string otherItem = Leftover("gm_An_game_000130", otherRun);
    Place(killed);
    Place(otherItem);
    OpenRoad();
    driver.Frames(3);
    EXPECT_FALSE(dop->isFileDownloaded);
    EXPECT_TRUE(item->transform()->Find("DownloadBtn")->gameObject()->activeSelf());
    EXPECT_FALSE(item->transform()->Find("PlayBtn")->gameObject()->activeSelf());
    EXPECT_FALSE(fs::exists(Local(killed)));
    EXPECT_TRUE(fs::exists(Local(otherItem))) << "only the item's own leftovers go with it";

    // A new download of the item removes what an earlier attempt left, then completes.
    Place(killed);
    dop->Download_Or_Play_Game();
    // No frame has run since the call, so the old part file must be gone before the method
    // returns.
    EXPECT_FALSE(fs::exists(Local(killed)));
    ASSERT_TRUE(FramesUntil([&] { return !storage->operationInProgress(); }));
    // The finished bundle stands under its final name, without a part suffix.
    EXPECT_TRUE(fs::exists(Local("gm_An_game_000110")));
}

}  // namespace
