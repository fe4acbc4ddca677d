// Data from outside (values, paths, stored rows) that must neither crash nor corrupt the cloud.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "platform/cloud/client.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/json_tree.h"
#include "platform/cloud/sql.h"

namespace {

using cloud::Json;

// Hands the client paths that are too deep, text that is not UTF-8, rows written straight into the
// store and a job that throws. After each of these the account's record must still be readable or
// writable.
class OutsideDataTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        app = SignedInApp("deep@x.y");
        record = app->database().GetReference("AccountsData/deep@x,y");
    }
    // Waits for the task, then gives 0 for success or the error code, so accepted and refused
    // calls are both checked against one number.
    template <typename T>
    static int Code(const cloud::Task<T>& t) {
        return Await(t).IsCompletedSuccessfully() ? 0 : t.Error().code;
    }
    // Each segment brings its own leading slash, so the result can be appended to a path:
    // Segments(2) is "/a/a".
    static std::string Segments(size_t n) {
        std::string path;
        for (size_t i = 0; i < n; ++i) path += "/a";
        return path;
    }
    // Stores a row the way an older version could have, past every check.
    void StoreRow(const std::string& path, const std::string& value) {
        // A connection of its own to the store the app uses, which is the service's database or
        // the folder's cloud.db.
        cloud::Connection db;
        std::string error;
        ASSERT_TRUE(db.Open(OnService() ? database->address() : folder + "/cloud.db", &error))
            << error;
        // The app may hold the SQLite file locked, so this connection retries for up to 5000 ms
        // instead of failing at once. The call takes an SQLite handle, so Postgres skips it.
        if (!db.postgres()) sqlite3_busy_timeout(db.handle(), 5000);
        // The value is bound as JSON text, and a row already stored at the path is overwritten.
        cloud::Stmt st(db,
                       "INSERT INTO nodes(path, value) VALUES(?1, ?2) "
                       "ON CONFLICT(path) DO UPDATE SET value = excluded.value");
        EXPECT_TRUE(st.Bind(1, path).Bind(2, value).Run());
    }
    std::shared_ptr<cloud::App> app;
    cloud::DatabaseReference record;
};

TEST_F(OutsideDataTest, DeepPathsAndValuesAreRefusedOnWrite) {
    EXPECT_EQ(Code(app->database().GetReference(record.path() + Segments(30000)).SetValueAsync(1)),
              cloud::kErrorInvalidArgument);
    // Here the depth hides in a merge key instead of the reference; substr(1) drops the leading
    // slash to make the key relative.
    EXPECT_EQ(Code(record.UpdateChildrenAsync({{Segments(30000).substr(1), 1}})),
              cloud::kErrorInvalidArgument);
    Json nested = 1;
    // Each round wraps the value in one more map, 1000 levels in the end.
    for (int i = 0; i < 1000; ++i) nested = Json{{"a", std::move(nested)}};
    auto deepValue = record.SetValueAsync(nested);
    ASSERT_EQ(Code(deepValue), cloud::kErrorInvalidArgument);
    // The message is checked as well, since other bad arguments share the same error code.
    EXPECT_NE(deepValue.Error().message.find("too deep"), std::string::npos);

    // Depth up to the bound is stored: "AccountsData/<id>" + 30 segments.
    const std::string deepest = record.path() + Segments(cloud::kMaxTreeDepth - 2);
    // The record's path has two segments already, so kMaxTreeDepth - 2 more land exactly on the
    // bound, and the write one segment further down must be refused.
    ASSERT_EQ(Code(app->database().GetReference(deepest).SetValueAsync("bottom")), 0);
    EXPECT_EQ(Code(app->database().GetReference(deepest + "/a").SetValueAsync(1)),
              cloud::kErrorInvalidArgument);
    auto read = app->database().GetReference(deepest).GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    EXPECT_EQ(read.Result().value(), "bottom");
}

TEST_F(OutsideDataTest, StoredDeepRowsNeverCrashAReader) {
    ASSERT_TRUE(Succeeds(record.SetValueAsync({{"parentName", "P"}})));
    StoreRow(record.path() + Segments(30000), "1");
    // The deep row lies under this very record, so the read has to meet it: the row is left out
    // and logged, and the parent's name still comes back.
    auto read = record.GetValueAsync();
    ASSERT_TRUE(Succeeds(read)) << read.Error().message;
    EXPECT_EQ(read.Result().value(), Json({{"parentName", "P"}}));
    EXPECT_TRUE(log.Contains("lie too deep"));
    auto all = Admin().AdminRead("/");
    ASSERT_TRUE(all.ok());
    EXPECT_NE(all.value->dump().find("\"P\""), std::string::npos);

    // The operator tool prints the whole tree too (of a folder: the service's tree was read
    // just above the way its operator calls read it).
    if (OnService()) return;
    // Two steps up from the running test binary is the top of the build tree: /build/tests/t gives
    // /build. A non-empty RUBO_BINARY_DIR takes precedence.
    std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    if (const char* env = std::getenv("RUBO_BINARY_DIR"); env && *env) bin = env;
    std::string cmd = "'" + bin + "/rubo-cloud' --cloud '" + folder + "' get / >/dev/null";
    // The shell's status is 0 only if the tool ended normally with exit code 0, so a crash or a
    // reported error fails here.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(OutsideDataTest, TextThatIsNotUtf8IsRefusedAsAFailedResult) {
    struct Case {
        const char* what;
        // Held as a function so that the call is made in the loop, where a failure can be reported
        // with its case's name.
        std::function<cloud::Task<cloud::Done>()> call;
    };
    auto& analytics = app->analytics();
    const Case cases[] = {
        {"value",
         [&] {
             return record.SetValueAsync({{"name", "\xff\xfe"}});
         }},
        {"key",
         [&] {
             return record.SetValueAsync({{"\xc3\x28", 1}});
         }},
        {"surrogate in a merge path",
         [&] {
             return record.UpdateChildrenAsync({{"User0/\xed\xa0\x80", 1}});
         }},
        {"overlong in a path", [&] { return record.Child("\xc0\xaf").SetValueAsync(1); }},
        {"cut-off letter",
         [&] {
             return record.SetValueAsync({{"name", std::string("\xd8", 1)}});
         }},
        {"event name", [&] { return analytics.LogEvent("\xff", {}); }},
        {"event value",
         [&] { return analytics.LogEvent("scene_loaded", "scene", std::string("\x80")); }},
    };
    // The refusal must arrive as a failed task. An exception thrown out of a call would end the
    // test before the remaining cases ran.
    for (const auto& c : cases) EXPECT_EQ(Code(c.call()), cloud::kErrorInvalidArgument) << c.what;
    // A new device tries the sign-up, so the app that owns the record stays signed in for the
    // checks below.
    auto signUp = NewApp()->auth().CreateUserWithEmailAndPasswordAsync("a\xff@b.c", "password1");
    EXPECT_EQ(Code(signUp), cloud::kErrorInvalidArgument);
    // Arabic text and the record itself are untouched.
    ASSERT_EQ(Code(record.SetValueAsync({{"name", "سارة"}})), 0);
    auto read = record.GetValueAsync();
    ASSERT_TRUE(Succeeds(read));
    EXPECT_EQ(read.Result().value(), Json({{"name", "سارة"}}));
}

TEST_F(OutsideDataTest, AFaultInsideAWorkerFailsOnlyItsOwnTask) {
    // An exception that leaves a thread's function ends the whole process, so the throw has to be
    // caught on the worker and turned into an error that carries its text.
    auto thrown = app->client()->Submit<cloud::Done>(
        [](cloud::Backend&, const std::string&) -> cloud::Outcome<cloud::Done> {
            throw std::runtime_error("boom");
        });
    ASSERT_EQ(Code(thrown), cloud::kErrorUnknown);
    EXPECT_NE(thrown.Error().message.find("boom"), std::string::npos);
    // A further write through the same app shows that the worker outlived the exception.
    EXPECT_EQ(Code(record.SetValueAsync({{"parentName", "still working"}})), 0);
}

}  // namespace
