/*
 * Plays clips as backend voices and logs what was started. Play and PlayOneShot go through
 * StartVoice, which starts the voice, adds a record entry and puts the source on a shared active
 * list. UpdateAll then pushes the current fields of the listed sources to their voices, ticks the
 * backend and clears away voices that the backend no longer reports. Voices hold a record id
 * instead of a pointer, since entries can be dropped while a voice still plays.
 */
#include "platform/engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

namespace {

// Sources with live voices, visited once per frame.
// Never destroyed: scene objects may outlive other statics at exit.
std::vector<AudioSource*>& Active() {
    static auto* active = new std::vector<AudioSource*>();
    return *active;
}

// The entry at index i has id firstId + i. firstId grows whenever entries leave, so ids are not
// reused.
struct RecordState {
    std::deque<AudioRecord::Entry> entries;
    int64_t firstId = 0;
};
RecordState& Record() {
    static auto* r = new RecordState();
    return *r;
}

void EnsureSystem() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Nothing plays yet; this also lets the headless clock take the current time as its
    // last tick, so a first Play between frames moves with the next frame.
    AudioBackend::Current().StopAll();
    Engine::Get().AddSystem(
        EnginePhase::PostUpdate, [] { AudioSource::UpdateAll(); }, 100,
        [] {
            for (AudioSource* s : std::vector<AudioSource*>(Active())) s->Stop();
            Active().clear();
            AudioBackend::Current().StopAll();
            AudioRecord::Clear();
            AudioListener::volume = 1;
            AudioListener::pause = false;
        });
}

// Builds the path from the object upwards, putting each parent's name in front. A null object
// gives an empty path.
std::string PathOf(const GameObject* go) {
    if (!go) return "";
    std::string path = go->name();
    for (const GameObject* p = go->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

// ---- record ----

const std::deque<AudioRecord::Entry>& AudioRecord::Entries() {
    return Record().entries;
}

void AudioRecord::Clear() {
    // Advances past the removed ids so that a voice still playing cannot mark a newer entry. With
    // firstId 0 and 3 entries, the next Add returns 3.
    Record().firstId += static_cast<int64_t>(Record().entries.size());
    Record().entries.clear();
}

// Returns copies, which later calls to Add or Clear do not affect.
std::vector<AudioRecord::Entry> AudioRecord::Of(const std::string& clipName) {
    std::vector<Entry> out;
    for (const Entry& e : Record().entries)
        if (e.clip == clipName) out.push_back(e);
    return out;
}

int64_t AudioRecord::Add(Entry e) {
    RecordState& r = Record();
    r.entries.push_back(std::move(e));
    if (r.entries.size() > kCapacity) {
        r.entries.pop_front();
        ++r.firstId;
    }
    // Computed after a possible drop. A full record with firstId 0 goes to firstId 1 and returns 1
    // + 4096 - 1 = 4096.
    return r.firstId + static_cast<int64_t>(r.entries.size()) - 1;
}

AudioRecord::Entry* AudioRecord::Find(int64_t id) {
    RecordState& r = Record();
    // Rejects ids of dropped or cleared entries, and the -1 of a voice that was not recorded.
    if (id < r.firstId || id - r.firstId >= static_cast<int64_t>(r.entries.size())) return nullptr;
    return &r.entries[static_cast<size_t>(id - r.firstId)];
}

// ---- source ----

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      mute(o.mute),
      volume(o.volume),
      pitch(o.pitch),
      playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause),
      ignoreTimeScale(o.ignoreTimeScale) {}

AudioSource::~AudioSource() {
    if (main_.id) AudioBackend::Current().Stop(main_.id);
    for (Voice& v : oneShots_) AudioBackend::Current().Stop(v.id);
    // Without this, UpdateAll would visit a destroyed source.
    if (tracked_) std::erase(Active(), this);
}

// Builds the full settings from the current fields, both at the start and on each Sync. A volume
// of 0.5 with a one-shot scale of 0.5 gives 0.25.
VoiceParams AudioSource::Params(const Voice& v) const {
    VoiceParams p;
    p.volume = volume * v.volumeScale;
    p.pitch = pitch;
    p.mute = mute;
    // One-shots ignore `loop`, as a looping one would not reach an end.
    p.loop = loop && !v.oneShot;
    // Pause covers the whole source, so a one-shot started while it is paused starts paused too.
    p.paused = paused_;
    p.scaled = !ignoreTimeScale;
    p.ignoreListenerPause = ignoreListenerPause;
    return p;
}

// `c` must not be null, which callers ensure through CanPlay. `start` is a position in frames.
AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& c, float volumeScale, bool oneShot,
                                           double start) {
    EnsureSystem();
    Voice v;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    // The scale and one-shot flag must be set before this call, which reads them.
    VoiceParams p = Params(v);
    v.id = AudioBackend::Current().Start(c, p, start);
    AudioRecord::Entry e;
    e.clip = c->name();
    e.source = PathOf(gameObject());
    e.startTime = Time::time();
    e.startFrame = Time::frameCount();
    // The clamp applies to the record alone; the backend receives the unclamped product.
    e.volume = std::clamp(p.volume, 0.0f, 1.0f);
    e.muted = mute;
    e.oneShot = oneShot;
    e.loop = p.loop;
    v.record = AudioRecord::Add(std::move(e));
    Track();
    return v;
}

// Does nothing for a voice with id 0, so ending one twice is harmless. `stopped` is true for a
// voice cut short and false for one that ran out.
void AudioSource::EndVoice(Voice& v, bool stopped) {
    if (!v.id) return;
    AudioBackend::Current().Stop(v.id);
    if (AudioRecord::Entry* e = AudioRecord::Find(v.record))
        (stopped ? e->stopped : e->finished) = true;
    // The reset id of 0 is what UpdateAll looks for when it removes ended one-shots.
    v = Voice{};
}

// The flag keeps a source with several voices from being listed twice.
void AudioSource::Track() {
    if (tracked_) return;
    tracked_ = true;
    Active().push_back(this);
}

bool AudioSource::CanPlay(const AudioClipPtr& c, const char* missing) const {
    const char* why = !isActiveAndEnabled() ? "is disabled" : !c ? missing : nullptr;
    if (why) Debug::LogWarning("audio: source '" + PathOf(gameObject()) + "' " + why);
    return why == nullptr;
}

void AudioSource::Play() {
    if (!CanPlay(clip, "has no clip to play")) return;
    // Restarts the clip if it is already playing. A failed check above leaves the current voice
    // running.
    EndVoice(main_, true);
    paused_ = false;
    playing_ = clip;
    main_ = StartVoice(clip, 1, false, pendingStart_);
    // The stored position is used once, so a following Play starts from 0.
    pendingStart_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "was given no clip")) return;
    // A negative or non-finite scale becomes 0: the one-shot still starts and is recorded, but
    // silently.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    oneShots_.push_back(StartVoice(oneShot, scale, true, 0));
}

// Leaves the source on the active list; the next UpdateAll drops it if it has no voices by then.
void AudioSource::Stop() {
    EndVoice(main_, true);
    for (Voice& v : oneShots_) EndVoice(v, true);
    oneShots_.clear();
    playing_.reset();
    paused_ = false;
    pendingStart_ = 0;
}

void AudioSource::Pause() {
    paused_ = true;
    // Applies the change now instead of at the next frame.
    Sync();
}

void AudioSource::UnPause() {
    paused_ = false;
    Sync();
}

bool AudioSource::isPlaying() const {
    // The query catches a voice that has ended but still has its id because UpdateAll has not run
    // yet.
    return main_.id && !paused_ && AudioBackend::Current().Query(main_.id, nullptr);
}

int64_t AudioSource::timeSamples() const {
    double pos = pendingStart_;
    // Without a main voice the pending position is returned. A voice that ended but is not cleared
    // yet reads as 0.
    if (main_.id && !AudioBackend::Current().Query(main_.id, &pos)) pos = 0;
    return static_cast<int64_t>(pos);
}

float AudioSource::time() const {
    double pos = pendingStart_;
    // While a voice is live its own clip sets the rate, since `clip` may have been replaced by one
    // with another frequency.
    const AudioClipPtr& c = main_.id ? playing_ : clip;
    if (main_.id && !AudioBackend::Current().Query(main_.id, &pos)) pos = 0;
    return c ? static_cast<float>(pos / c->frequency()) : 0.0f;
}

// Negative positions become 0. While not playing, the position is also limited to the clip: 50000
// on a clip of 44100 frames is stored as 44100.
void AudioSource::SetTimeSamples(int64_t samples) {
    double s = static_cast<double>(std::max<int64_t>(samples, 0));
    if (main_.id)
        AudioBackend::Current().Seek(main_.id, s);
    else
        pendingStart_ = clip ? std::min(s, static_cast<double>(clip->samples())) : 0;
}

void AudioSource::SetTime(float seconds) {
    const AudioClipPtr& c = main_.id ? playing_ : clip;
    if (!c || !std::isfinite(seconds)) return;
    // Converts seconds to whole frames: 1.5 s at 44100 Hz is 66150.
    SetTimeSamples(static_cast<int64_t>(std::max(seconds, 0.0f) * double(c->frequency())));
}

void AudioSource::Sync() {
    AudioBackend& b = AudioBackend::Current();
    if (main_.id) b.Update(main_.id, Params(main_));
    for (Voice& v : oneShots_) b.Update(v.id, Params(v));
}

void AudioSource::OnAttached() {
    EnsureSystem();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDetached() {
    Stop();
    if (tracked_) {
        std::erase(Active(), this);
        // Cleared so that the source can be listed again if it is attached and played later.
        tracked_ = false;
    }
}

void AudioSource::StopAllSources() {
    for (AudioSource* s : std::vector<AudioSource*>(Active())) s->Stop();
}

void AudioSource::UpdateAll() {
    AudioBackend& backend = AudioBackend::Current();
    std::vector<AudioSource*>& active = Active();
    // Fields are pushed before the tick so that changes made this frame count in it, and voices
    // are queried after it so that those ending in it are found.
    for (AudioSource* s : active) s->Sync();
    backend.Tick(AudioFrame{Time::deltaTime(), Time::unscaledDeltaTime(), Time::timeScale(),
                            AudioListener::volume, AudioListener::pause});
    for (AudioSource* s : active) {
        if (s->main_.id && !backend.Query(s->main_.id, nullptr)) {
            s->EndVoice(s->main_, false);
            s->playing_.reset();
            s->paused_ = false;
        }
        for (Voice& v : s->oneShots_)
            if (!backend.Query(v.id, nullptr)) s->EndVoice(v, false);
        // EndVoice only resets the voices; removing them here avoids changing the vector while it
        // is being walked.
        std::erase_if(s->oneShots_, [](const Voice& v) { return v.id == 0; });
        // Only the flag changes here. The erase after the loop removes the source, as doing it now
        // would break the iteration.
        if (!s->main_.id && s->oneShots_.empty()) s->tracked_ = false;
    }
    std::erase_if(active, [](AudioSource* s) { return !s->tracked_; });
}

}  // namespace engine
