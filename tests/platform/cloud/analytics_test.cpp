/*
 * Logs events through one app before and after sign-up, then reads them back through Admin() to
 * check their order, parameters and sender.
 */
#include "platform/cloud/cloud_fixture.h"

namespace {

using cloud::Json;

class AnalyticsTest : public rubo_test::CloudTest {};

TEST_F(AnalyticsTest, EventsKeepTheirParametersInOrderAndTheirSender) {
    auto app = NewApp();
    auto& analytics = app->analytics();
    ASSERT_TRUE(Succeeds(analytics.LogEvent(
        "scene_loaded", {{"event_param_userid", ""}, {"event_param_scene_name", "0-Auth 3.0"}})));
    auto created = app->auth().CreateUserWithEmailAndPasswordAsync("e@v.nt", "password1");
    ASSERT_TRUE(Succeeds(created));
    ASSERT_TRUE(
        Succeeds(analytics.LogEvent("go_to_section", "event_param_section_index", int64_t{4})));
    EXPECT_FALSE(Succeeds(analytics.LogEvent("", {})));

    // The event with an empty name was refused and left no record, so index 1 is go_to_section.
    // Its [0][1] is the value in the first name and value pair, still a number.
    auto events = Admin().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "scene_loaded");
    EXPECT_EQ(events[0].userId, "");
    EXPECT_EQ(
        events[0].parameters,
        Json::parse(R"([["event_param_userid",""],["event_param_scene_name","0-Auth 3.0"]])"));
    EXPECT_EQ(events[1].userId, created.Result().userId());
    EXPECT_EQ(events[1].parameters[0][1], 4);
}

}  // namespace
