/*
 * Drives the cloud database client through writes, merges and reads of one account record, and
 * checks the helpers that turn a JSON tree into rows and back. The fixture signs one app in and
 * keeps a reference to that account's node; the tests write through it or its children and compare
 * what a later read returns. Calls hand back tasks, so a test passes a task to Succeeds before it
 * looks at the result. The concurrency test adds further signed-in devices on the same record, and
 * the last database test holds the app's queue to fix the order of completion and continuation.
 */
#include <thread>

#include "platform/cloud/client.h"
#include "platform/cloud/cloud_fixture.h"
#include "platform/cloud/json_tree.h"

namespace {

using cloud::Json;

class DatabaseTest : public rubo_test::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        app = SignedInApp("parent@home.net");  // account parent@home,net
        // The key in this path has to belong to the signed-in identity, because the access rules
        // refuse one account the record of another.
        node = app->database().GetReference("AccountsData/parent@home,net");
    }
    // A failed read records a test failure and yields the text "<failed>", so the caller's
    // comparison fails too and no missing result is touched.
    Json Read(const cloud::DatabaseReference& ref) {
        auto t = ref.GetValueAsync();
        EXPECT_TRUE(Succeeds(t)) << t.Error().message;
        return t.IsCompletedSuccessfully() ? t.Result().value() : Json("<failed>");
    }
    std::shared_ptr<cloud::App> app;
    cloud::DatabaseReference node;
};

TEST_F(DatabaseTest, MergeReplacesEachNamedChildWholeAndKeepsTheOthers) {
    ASSERT_TRUE(Succeeds(node.SetValueAsync(
        {{"deviceID", "dev-1"}, {"User0", {{"name", "Sara"}, {"starsCollected", 4}}}})));
    // A merge is not deep: User0 is named with a name alone, so its earlier starsCollected of 4
    // goes, while the unnamed deviceID stays.
    ASSERT_TRUE(Succeeds(
        node.UpdateChildrenAsync({{"User0", {{"name", "Lina"}}}, {"parentName", "Omar"}})));
    EXPECT_EQ(Read(node),
              Json({{"deviceID", "dev-1"}, {"parentName", "Omar"}, {"User0", {{"name", "Lina"}}}}));
}

TEST_F(DatabaseTest, MergeWithSlashKeysReachesDeeperChildren) {
    ASSERT_TRUE(
        Succeeds(node.SetValueAsync({{"User0", {{"name", "Sara"}, {"gender", "female"}}}})));
    // The slash makes the key a path, so just the name leaf is replaced and gender survives.
    // Naming User0 itself would have dropped it.
    ASSERT_TRUE(Succeeds(node.UpdateChildrenAsync({{"User0/name", "Mona"}})));
    EXPECT_EQ(Read(node.Child("User0")), Json({{"gender", "female"}, {"name", "Mona"}}));
}

TEST_F(DatabaseTest, MergesOfOneRecordFromManyDevicesAtOnceEachLandWhole) {
    constexpr int kDevices = 4, kMerges = 25;
    // The fixture's app is device 0; the loop signs three more in to the same account, so that all
    // four may write the record.
    std::vector<std::shared_ptr<cloud::App>> devices{app};
    for (int d = 1; d < kDevices; ++d) {
        devices.push_back(NewApp());
        ASSERT_TRUE(Succeeds(devices.back()->auth().SignInWithEmailAndPasswordAsync(
            "parent@home.net", "secret-pass")));
    }
    std::vector<cloud::Task<cloud::Done>> merges;
    for (int i = 0; i < kMerges; ++i)
        for (int d = 0; d < kDevices; ++d) {
            // Each merge gets its own number, for example i = 2 and d = 3 give 11. Name and stars
            // carry the same one, so a record mixed from two merges would show unequal values.
            int n = i * kDevices + d;
            merges.push_back(devices[d]
                                 ->database()
                                 .GetReference("AccountsData/parent@home,net")
                                 .UpdateChildrenAsync({{"User0", {{"name", n}, {"stars", n}}},
                                                       {"last" + std::to_string(d), i}}));
        }
    // All 100 merges are started before the first is waited for, which lets the devices overlap.
    for (auto& m : merges) ASSERT_TRUE(Succeeds(m)) << m.Error().message;
    Json record = Read(node);
    EXPECT_EQ(record["User0"]["name"], record["User0"]["stars"]) << record.dump();
    // Whichever device wrote User0 last, each device's own key must end at 24, the i of its final
    // merge.
    for (int d = 0; d < kDevices; ++d)
        EXPECT_EQ(record["last" + std::to_string(d)], Json(kMerges - 1)) << record.dump();
}

// A missing node is a successful read with an empty snapshot, not an error, and a deeper child of
// it is again a missing node.
TEST_F(DatabaseTest, MissingNodesReadAsNotExisting) {
    auto t = node.Child("deviceID").GetValueAsync();
    ASSERT_TRUE(Succeeds(t));
    EXPECT_FALSE(t.Result().exists());
    EXPECT_EQ(t.Result().key(), "deviceID");
    EXPECT_EQ(t.Result().valueText(), "");
    EXPECT_EQ(t.Result().childrenCount(), 0u);
    EXPECT_FALSE(t.Result().child("x/y").exists());
}

TEST_F(DatabaseTest, ValuesKeepTheirTypesAndListsComeBackAsLists) {
    // Eleven items give the list an index 10, which sorts before 2 as text, so rebuilding the list
    // in text order would shuffle it. The keys 0 and 2 leave a gap, and sparse must come back as a
    // map.
    Json value = {{"starsCollected", 12},
                  {"ratio", 0.5},
                  {"flag", true},
                  {"name", "سارة"},
                  {"items", Json::array({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})},
                  {"sparse", {{"0", "x"}, {"2", "y"}}}};
    ASSERT_TRUE(Succeeds(node.SetValueAsync(value)));
    Json back = Read(node);
    EXPECT_EQ(back, value);
    auto snap = cloud::DataSnapshot("n", back);
    EXPECT_EQ(snap.child("items/10").valueText(), "k");
    EXPECT_EQ(snap.child("starsCollected").valueText(), "12");
    EXPECT_EQ(snap.children().size(), 6u);
}

TEST_F(DatabaseTest, EmptyAndNullValuesRemoveNodes) {
    ASSERT_TRUE(Succeeds(node.SetValueAsync({{"a", 1}, {"b", {{"c", 2}}}})));
    // Null and an empty map both store nothing. With a and b gone the node has no content left and
    // reads as null itself.
    ASSERT_TRUE(Succeeds(node.UpdateChildrenAsync({{"a", nullptr}, {"b", Json::object()}})));
    EXPECT_TRUE(Read(node).is_null());
}

TEST_F(DatabaseTest, WritingBelowALeafReplacesTheLeaf) {
    ASSERT_TRUE(Succeeds(node.SetValueAsync("just text")));
    // A node holds either a value or children, so this write drops the text and leaves a map with
    // deviceID alone.
    ASSERT_TRUE(Succeeds(node.Child("deviceID").SetValueAsync("d")));
    EXPECT_EQ(Read(node), Json({{"deviceID", "d"}}));
}

TEST_F(DatabaseTest, InvalidKeysInValuesAreRefused) {
    auto t = node.SetValueAsync({{"bad.key", 1}});
    EXPECT_FALSE(Succeeds(t));
    EXPECT_EQ(t.Error().code, cloud::kErrorInvalidArgument);
    // A merge needs a map that names children; a bare string is refused.
    EXPECT_FALSE(Succeeds(node.UpdateChildrenAsync(Json("not a map"))));
}

TEST_F(DatabaseTest, WritesOfOneClientLandInOrder) {
    // The tasks are dropped without a wait. The read goes through the same app, so it finds 49
    // only if it runs after all 50 writes and they kept their order.
    for (int i = 0; i < 50; ++i) node.Child("User0").UpdateChildrenAsync({{"starsCollected", i}});
    EXPECT_EQ(Read(node.Child("User0/starsCollected")), 49);
}

TEST_F(DatabaseTest, CompletionsComeOnAWorkerAndContinueOnTheMainThread) {
    auto mainThread = std::this_thread::get_id();
    std::atomic<bool> onWorker{false};
    bool onMain = false;
    // Hold the app's queue so that the continuation is attached before completion.
    cloud::Task<cloud::Done> gate;
    app->client()->queue->Post([gate] { gate.Wait(20); });
    // This write queues up behind the gate, so it cannot complete before both continuations are
    // attached.
    auto t = node.SetValueAsync({{"x", 1}});
    t.ContinueWith([&](const auto&) { onWorker = std::this_thread::get_id() != mainThread; });
    t.ContinueWithOnMainThread([&](const auto& done) {
        onMain = std::this_thread::get_id() == mainThread && done.IsCompletedSuccessfully();
    });
    gate.Complete({});
    ASSERT_TRUE(Await(t).IsCompleted());
    EXPECT_FALSE(onMain);  // nothing runs on the main thread before a frame drains the queue
    EXPECT_TRUE(FramesUntil([&] { return onMain; }));
    EXPECT_TRUE(onWorker);
}

TEST(JsonTreeTest, FlattenAndBuildRoundTrip) {
    Json v = {{"a", {{"b", 1}, {"c", Json::array({true, "t"})}}}, {"d", "e"}};
    std::vector<cloud::LeafRow> rows;
    ASSERT_TRUE(cloud::FlattenJson("root", v, rows));
    // The four leaves are a/b, a/c/0, a/c/1 and d; maps and lists get no row of their own.
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(cloud::BuildJson("root", rows), v);
    // A row stored at the root path itself makes the whole result that one value, parsed from its
    // JSON text. No rows at all build null.
    EXPECT_EQ(cloud::BuildJson("root/a/b", {{"root/a/b", "1"}}), 1);
    EXPECT_TRUE(cloud::BuildJson("x", {}).is_null());
}

}  // namespace
