/*
 * Logs analytics events and reads them back through the operator's backend to check what is stored
 * with each one. The first test sends through an app, before and after a sign-in; the second has
 * malformed events refused, then calls a backend directly to reach the limits per device and per
 * user. Refused events must leave nothing behind, because the final counts include every stored
 * event.
 */
#include "platform/cloud/cloud_fixture.h"

namespace {

using cloud::Json;

class AnalyticsTest : public rubo_test::CloudTest {};

TEST_F(AnalyticsTest, EventsKeepTheirParametersInOrderAndTheirSender) {
    auto app = NewApp();
    auto& analytics = app->analytics();
    // Sent before the account exists, so its stored user id is empty.
    ASSERT_TRUE(Succeeds(analytics.LogEvent(
        "scene_loaded", {{"event_param_userid", ""}, {"event_param_scene_name", "0-Auth 3.0"}})));
    auto created = app->auth().CreateUserWithEmailAndPasswordAsync("e@v.nt", "password1");
    ASSERT_TRUE(Succeeds(created));
    ASSERT_TRUE(
        Succeeds(analytics.LogEvent("go_to_section", "event_param_section_index", int64_t{4})));
    EXPECT_FALSE(Succeeds(analytics.LogEvent("", {})));

    auto events = Admin().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "scene_loaded");
    EXPECT_EQ(events[0].userId, "");
    // Parameters are stored as an array of name and value pairs, which keeps their order, and an
    // empty value is kept too.
    EXPECT_EQ(
        events[0].parameters,
        Json::parse(R"([["event_param_userid",""],["event_param_scene_name","0-Auth 3.0"]])"));
    EXPECT_EQ(events[1].userId, created.Result().userId());
    // The integer comes back as the number 4, not as text.
    EXPECT_EQ(events[1].parameters[0][1], 4);
}

TEST_F(AnalyticsTest, EventsAreBoundedInSizeAndPerDeviceAndUser) {
    const std::string longText(600, 'x');
    std::vector<cloud::Parameter> many;
    for (int i = 0; i < 26; ++i) many.emplace_back("p" + std::to_string(i), int64_t{i});
    struct Case {
        const char* what;
        std::string name;
        std::vector<cloud::Parameter> parameters;
    };
    // Each case breaks one bound and is otherwise acceptable, so a refusal points at that bound.
    const Case refused[] = {
        {"a long name", std::string(65, 'n'), {}},
        {"a long parameter name", "e", {cloud::Parameter(std::string(65, 'k'), "v")}},
        {"an empty parameter name", "e", {cloud::Parameter("", "v")}},
        {"a long value", "e", {cloud::Parameter("k", longText)}},
        {"too many parameters", "e", many},
    };
    auto anonymous = NewApp();
    for (const auto& c : refused)
        EXPECT_FALSE(Succeeds(anonymous->analytics().LogEvent(c.name, c.parameters))) << c.what;
    EXPECT_TRUE(Admin().Events().empty());

    cloud::EmbeddedSettings s = BackendSettings();
    s.limits.eventsPerOrigin.allowed = 5;
    s.limits.eventsPerUser.allowed = 3;
    auto backend = cloud::EmbeddedBackend::Open(s);
    ASSERT_TRUE(backend);
    // The scope sets the origin for this one call; an empty session makes the event anonymous.
    auto send = [&](const std::string& origin, const std::string& session) {
        cloud::EmbeddedBackend::OriginScope scope(origin);
        return backend->LogEvent(session, "scene_loaded", {}).ok();
    };
    int stored = 0;
    for (int i = 0; i < 8; ++i) stored += send("kiosk", "");
    EXPECT_EQ(stored, 5) << "anonymous events of one device";
    EXPECT_TRUE(send("other", ""));
    auto user = backend->CreateUser("ev@x.y", "password1");
    ASSERT_TRUE(user.ok()) << user.error.message;
    stored = 0;
    // Every event has a new origin, so the limit of five per device cannot be what stops them at
    // three.
    for (int i = 0; i < 5; ++i) stored += send("d" + std::to_string(i), user.value->sessionToken);
    EXPECT_EQ(stored, 3) << "one user's events from any device";
    // 5 from the kiosk, 1 from the other device and 3 from the user.
    EXPECT_EQ(Admin().Events().size(), 9u);
}

}  // namespace
