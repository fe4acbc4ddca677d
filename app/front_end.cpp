#include "front_end.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "accounts/sign_out.h"
#include "content/download_leftovers.h"
#include "platform/cloud/app.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/ui_automation/ui_automation.h"
#include "platform/kits/web_request.h"
#include "scenes/startup/startup_scenes.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/services/system_banner.h"
#ifdef RUBO_HAVE_TEXT_SHAPING
#include "platform/render/text/text_renderer.h"
#endif

namespace rubo_app {

namespace {
// The message panel's reachability probe: a plain GET of the configured address. Headless
// runs (tests, scripted journeys) probe only when an address is given explicitly, so they
// never reach out to the public network on their own.
void InstallReachabilityProbe(const Options& o) {
    if (o.headless && !std::getenv("RUBO_REACHABILITY_URL")) return;
    rubo::AlertPanel::SetProbe([](std::function<void(bool)> done) {
        kits::WebRequestOptions options;
        options.timeoutSeconds = 5;
        kits::WebRequest::Get(kits::WebServices().reachabilityUrl, options)
            .ContinueWith([done](const auto& t) { done(t.IsCompletedSuccessfully()); });
    });
}
// The same for the country lookup of the phone sign-in page: without an address it keeps its
// default country.
void LimitCountryLookup(const Options& o) {
    if (o.headless && !std::getenv("RUBO_IP_ECHO_URL")) kits::WebServices().ipEchoUrl.clear();
}
}  // namespace

bool StartApp(const Options& o) {
    SetOptions(o);
    if (!o.dataDir.empty()) {
        if (!engine::Application::SetPersistentDataPath(o.dataDir)) {
            std::fprintf(stderr, "rubo: cannot use data directory %s\n", o.dataDir.c_str());
            return false;
        }
        std::string db = (std::filesystem::path(o.dataDir) / "settings.db").string();
        if (!engine::PlayerPrefs::Open(db)) {
            std::fprintf(stderr, "rubo: cannot open %s\n", db.c_str());
            return false;
        }
    }
    if (!o.cloudDir.empty()) cloud::Configure(o.cloudDir);
    // This installation's deployment settings replace the compiled-in ones; downloads that an
    // earlier run left unfinished go.
    rubo::Constants::LoadDeploymentSettings(rubo::Constants::PathToPersistentDataPathUriString(
        rubo::Constants::DEPLOYMENT_SETTINGS_FILE));
    rubo::DownloadLeftovers::RemoveFromEarlierRuns(engine::Application::persistentDataPath());
    InstallReachabilityProbe(o);
    LimitCountryLookup(o);
    engine::Random::InitState(o.seed);
    engine::InstallUiAutomation();
    rubo::InstallSystemBanner();
    // A sign-out that could not free the account in the cloud goes on trying.
    rubo::Device_Release::Install();
#ifdef RUBO_HAVE_TEXT_SHAPING
    engine::InstallTextService();
#endif
    rubo::scenes::RegisterAppScenes();
    if (!o.scene.empty()) {
        if (!engine::SceneManager::FindDefinition(o.scene)) {
            std::fprintf(stderr, "rubo: no scene named %s\n", o.scene.c_str());
            return false;
        }
        return engine::SceneManager::LoadScene(o.scene);
    }
    return engine::SceneManager::LoadScene(0);
}

}  // namespace rubo_app
