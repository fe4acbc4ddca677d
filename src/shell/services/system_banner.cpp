/*
 * Queues received notifications and shows them one at a time as a tappable banner. The listener
 * only adds to the shared BannerState; Tick, run by the engine in EarlyUpdate, subscribes that
 * listener, removes an expired banner and builds the next. A tap only moves the expiry time, so
 * creating and destroying banners stays in Tick.
 */
#include "shell/services/system_banner.h"

#include <deque>

#include "platform/engine/application.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/ui_all.h"
#include "platform/kits/notifications.h"

namespace rubo {

using namespace engine;

namespace {

const Color kInk{0.12f, 0.14f, 0.2f, 1};

struct BannerState {
    kits::NotificationCenter* listenedTo = nullptr;
    std::deque<kits::Notification> waiting;
    Ref<GameObject> shown;
    float shownUntil = 0;
};

BannerState& State() {
    static BannerState state;
    return state;
}

// Dismisses the banner when tapped.
class System_Banner_Tap : public Behaviour {
public:
    // Unscaled time is not below 0, so the next Tick sees the banner as expired and destroys it.
    void Dismiss() { State().shownUntil = 0; }
};

GameObject* BuildBanner(const kits::Notification& n) {
    Canvas* canvas =
        ui::MakeCanvas("SystemBanner", {1080, 1920}, 1000, Screen::IsPortrait() ? 0 : 1);
    Image* card = ui::MakeImage(canvas, "Card", Assets::LoadSprite("panel_white"), {}, {}, false);
    ui::Place(card->rectTransform(), {0, 1}, {1, 1}, {0, -110}, {-60, 190});
    card->color = Color{0.97f, 0.97f, 0.99f, 0.97f};
    auto* tap = canvas->gameObject()->AddComponent<System_Banner_Tap>();
    Button* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = card;
    button->onClick.AddPersistentListener(tap, &System_Banner_Tap::Dismiss);
    Image* icon = ui::MakeImage(card, "Icon", Assets::LoadSprite("rubo_happy"), {}, {130, 130});
    ui::Place(icon->rectTransform(), {1, 0.5f}, {1, 0.5f}, {-90, 0}, {130, 130});
    // The icon and the texts ignore taps so that these reach the card, which carries the button.
    icon->raycastTarget = false;
    Text* title = ui::MakeText(card, "Title", n.title, 44, {}, {}, kInk);
    ui::Place(title->rectTransform(), {0, 0.5f}, {1, 0.5f}, {-90, 38}, {-220, 70});
    title->raycastTarget = false;
    Text* body = ui::MakeText(card, "Text", n.text, 36, {}, {}, Color{0.3f, 0.33f, 0.4f, 1});
    ui::Place(body->rectTransform(), {0, 0.5f}, {1, 0.5f}, {-90, -40}, {-220, 64});
    body->raycastTarget = false;
    return canvas->gameObject();
}

void Tick() {
    BannerState& s = State();
    auto& center = kits::NotificationCenter::DefaultInstance();
    // Without this test each Tick would add another listener, and a notification would be queued
    // several times.
    if (s.listenedTo != &center) {
        s.listenedTo = &center;
        center.AddNotificationReceivedListener([](const kits::ScheduledNotification& n) {
            State().waiting.push_back(n.notification);
        });
    }
    // Unscaled time keeps the countdown running while game time is slowed or paused.
    const float now = Time::unscaledTime();
    if (s.shown && now >= s.shownUntil) {
        Destroy(s.shown);
        s.shown = {};
    }
    // Expiry is handled first, so the next banner can appear in the same Tick. A banner built at
    // 10 s expires at 16 s, and one waiting behind it then runs until 22 s.
    if (!s.shown && !s.waiting.empty()) {
        s.shown = BuildBanner(s.waiting.front());
        s.waiting.pop_front();
        s.shownUntil = now + kSystemBannerSeconds;
    }
}

}  // namespace

void InstallSystemBanner() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // After the notification centre has delivered what fell due this frame.
    Engine::Get().AddSystem(EnginePhase::EarlyUpdate, Tick, 1, [] {
        // Forgetting the centre makes the next Tick subscribe again, even if the centre still has
        // the same address.
        State().listenedTo = nullptr;
        State().waiting.clear();
        State().shown = {};
    });
}

}  // namespace rubo
