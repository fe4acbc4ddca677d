/*
 * Runs file reads, whole-file writes, streamed writes and copies against real folders, and checks
 * both the content and the permission bits they leave. New content is built in a temporary file
 * and takes the target's name at the end, so a failed or abandoned write must leave the old state
 * and no leftovers. The tests work in the engine's data directory or in a sibling folder beside
 * it; those that use the sibling delete it themselves.
 */
#include "platform/engine/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/application.h"
#include "support/engine_fixture.h"
#include "support/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

class FileTest : public rubo_test::EngineTest {
protected:
    std::string InData(const std::string& name) const {
        return (fs::path(dataDir()) / name).string();
    }
    // A folder beside the data directory, outside it.
    std::string Outside(const std::string& name) const {
        // With a data directory ending in tmp/d, the name out/x becomes tmp/d-outside/out/x: a
        // sibling that shares the prefix but is not inside.
        return (fs::path(dataDir()).parent_path() /
                (fs::path(dataDir()).filename().string() + "-outside") / name)
            .string();
    }
    // Keeps the permission bits and drops the file type. A failed stat is recorded as a test
    // failure and yields 0, because st starts zeroed.
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    }
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to make lists
        // comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FileTest, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string folder = InData("sub");
    const std::string path = folder + "/a.txt";
    ASSERT_TRUE(engine::File::WriteAllText(path, "first"));
    ASSERT_TRUE(engine::File::WriteAllText(path, "second, longer"));
    EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), "second, longer");
    // Comparing the whole listing also catches a leftover temporary, whatever its name.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"a.txt"});
}

TEST_F(FileTest, ReadIsBoundedBeforeAnythingIsRead) {
    const std::string path = InData("ten");
    ASSERT_TRUE(engine::File::WriteAllText(path, "0123456789"));
    std::string error;
    // The limit is inclusive: ten bytes pass with 10 and are refused with 9.
    EXPECT_EQ(engine::File::ReadAllText(path, 10).value_or("?"), "0123456789");
    EXPECT_FALSE(engine::File::ReadAllText(path, 9, &error));
    EXPECT_NE(error.find("larger than 9 bytes"), std::string::npos) << error;
    // Cleared so that the next search cannot succeed on the previous message.
    error.clear();
    EXPECT_FALSE(engine::File::ReadAllBytes(InData("missing"), 100, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(engine::File::ReadAllBytes(dataDir(), 100, &error)) << "a folder is no file";
}

TEST_F(FileTest, FailedWriteIsReportedAndKeepsTheOldState) {
    std::string error;
    // The target is a folder: the rename fails after everything was written.
    const std::string folderTarget = InData("folder");
    fs::create_directories(folderTarget + "/inside");
    EXPECT_FALSE(engine::File::WriteAllText(folderTarget, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folderTarget + "/inside"));
    // The parent is a file: nothing can be created.
    ASSERT_TRUE(engine::File::WriteAllText(InData("plain"), "keep"));
    error.clear();
    EXPECT_FALSE(engine::File::WriteAllText(InData("plain/child"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::File::ReadAllText(InData("plain")).value_or(""), "keep");
    // The disk fills up half-way: the write error is reported and the old file stays.
    {
        // The text below has 11 bytes, so the write breaks off part-way. The block ends the
        // object's life before the checks that follow.
        rubo_test::FileSizeLimit full(2);
        error.clear();
        EXPECT_FALSE(engine::File::WriteAllText(InData("plain"), "longer text", &error));
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
    EXPECT_EQ(engine::File::ReadAllText(InData("plain")).value_or(""), "keep");
    for (const auto& name : Names(dataDir()))
        EXPECT_EQ(name.find(".part-"), std::string::npos) << "left behind: " << name;
}

TEST_F(FileTest, PrivateDataIsTheOwnersAloneAndOtherFilesAreShared) {
    ::umask(022);
    struct Case {
        std::string path;
        engine::FileAccess access;
        mode_t file, folder;
    };
    // Under umask 022 the usual 0666 and 0777 become 0644 and 0755, as expected outside the data
    // directory. ByLocation gives 0600 and 0700 inside it. Private narrows the file anywhere, but
    // not the outside folder created for it.
    const Case cases[] = {
        {InData("downloads/gm_x/bundle"), engine::FileAccess::ByLocation, 0600, 0700},
        {Outside("out/shot.png"), engine::FileAccess::ByLocation, 0644, 0755},
        {Outside("keys/session"), engine::FileAccess::Private, 0600, 0755},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(engine::File::WriteAllText(c.path, "data", nullptr, c.access)) << c.path;
        EXPECT_EQ(ModeOf(c.path), c.file) << c.path;
        EXPECT_EQ(ModeOf(fs::path(c.path).parent_path().string()), c.folder) << c.path;
    }
    EXPECT_EQ(ModeOf(dataDir()), 0700u);
    // The test does not write settings.db, so it must exist from set-up; ModeOf fails on a missing
    // file.
    EXPECT_EQ(ModeOf(InData("settings.db")), 0600u);
    fs::remove_all(fs::path(Outside("x")).parent_path());
}

TEST_F(FileTest, AnExistingDataFolderOpenToOthersIsClosed) {
    const std::string folder = Outside("old-data");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    // The folder was forced to 0755 just before, so the 0700 checked next has to come from this
    // call.
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // The path is put back before the folder is deleted, so the engine is not left pointing at a
    // removed directory.
    ASSERT_TRUE(engine::Application::SetPersistentDataPath(dataDir()));
    fs::remove_all(fs::path(folder).parent_path());
}

TEST_F(FileTest, StreamedFileAppearsOnlyWhenCommitted) {
    const std::string folder = InData("downloads");
    const std::string path = folder + "/download.bin";
    {
        engine::AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Write("abc", 3));
        EXPECT_FALSE(engine::File::Exists(path));
        EXPECT_TRUE(engine::File::Exists(writer.temporaryPath()));
    }  // abandoned
    // The writer left its scope without Commit, which removes the temporary. The folder it made
    // stays, or listing it would throw.
    EXPECT_TRUE(Names(folder).empty());
    engine::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    ASSERT_TRUE(writer.Write("abc", 3) && writer.Write("def", 3));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), "abcdef");
}

TEST_F(FileTest, CopyIsAtomicAndReportsAMissingSource) {
    ASSERT_TRUE(engine::File::WriteAllText(InData("src"), "payload"));
    ASSERT_TRUE(engine::File::CopyFile(InData("src"), InData("copies/dst")));
    EXPECT_EQ(engine::File::ReadAllText(InData("copies/dst")).value_or(""), "payload");
    std::string error;
    // The copy stops at opening the source, before the target from the earlier copy is touched.
    EXPECT_FALSE(engine::File::CopyFile(InData("nope"), InData("copies/dst"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    EXPECT_EQ(engine::File::ReadAllText(InData("copies/dst")).value_or(""), "payload");
}

}  // namespace
