/*
 * Runs a word from its sparkling button on the map to the child's record. The button decides at
 * start whether it stays, and whether its word is owned or still addable; a click opens a card and
 * passes it that state. The card offers either adding or quitting, speaks the explanation after a
 * pause, and leaves through one shared hiding step. Adding records and saves the word, then
 * returns the button to its plain look.
 */
#include "rewards/dictionary.h"

#include "accounts/account.h"
#include "map/progress_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "rewards/reward_catalog.h"
#include "rewards/reward_rules.h"
#include "rewards/triggers_synchronizer.h"
#include "shell/constants.h"
#include "shell/sounds.h"
#include "shell/ui/ui_handler.h"

namespace rubo {

namespace {
// For short effects, which obey the sound switch; a missing source or clip is silently skipped.
void PlayOnce(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
    if (source && clip && UIHandler::isSoundOn) source->PlayOneShot(clip);
}
}  // namespace

void Dictionnary_Btn::Start() {
    // The profile menu lists owned words whatever the map has shown in this run; on the map a
    // word waits for its region.
    if (isMapBtn && Progress_Manager::dictionnaryProgressReached < reachedSmart) {
        if (relatedObjectInMap) engine::Destroy(relatedObjectInMap.get());
        engine::Destroy(gameObject());
        return;
    }
    StartCoroutine(LateStart());
}

engine::Routine Dictionnary_Btn::LateStart() {
    co_await engine::WaitForEndOfFrame();
    // The plain picture must be kept before isMapBehvaiour swaps in the shining one, or
    // IsNotMapBehaviour would have nothing to restore.
    if (myImg) origSprite_ = myImg->sprite;
    if (rewards::Word_Owned(Account::GetInstance().user, dictionnaryRef)) {
        isMapBtn = false;
        if (infoImgGO) infoImgGO->SetActive(true);
        if (relatedObjectInMap) engine::Destroy(relatedObjectInMap.get());
    } else {
        isMapBehvaiour();
    }
}

void Dictionnary_Btn::isMapBehvaiour() {
    isMapBtn = true;
    if (myImg && shineSprite) myImg->sprite = shineSprite;
    if (infoImgGO) infoImgGO->SetActive(false);
    // The guard keeps a second call from starting another loop that would change the same scale.
    if (!isSparkling()) sparkle_ = StartCoroutine(Sparking_Animation());
}

void Dictionnary_Btn::IsNotMapBehaviour() {
    if (myImg && origSprite_) myImg->sprite = origSprite_;
    // The loop stops before the scale is reset, as it could otherwise leave the button at a size
    // between its start and 1.
    if (isSparkling()) StopCoroutine(sparkle_);
    transform()->SetLocalScale({1, 1, 1});
    isMapBtn = false;
}

engine::Routine Dictionnary_Btn::Sparking_Animation() {
    const engine::Vector3 initial = transform()->localScale();
    const engine::Vector3 step{1, 1, 1};
    for (;;) {
        while (transform()->localScale().x < 1) {
            transform()->SetLocalScale(transform()->localScale() +
                                       step * engine::Time::deltaTime());
            co_await engine::NextFrame();
        }
        while (transform()->localScale().x > 1) {
            transform()->SetLocalScale(transform()->localScale() -
                                       step * engine::Time::deltaTime());
            co_await engine::NextFrame();
        }
        transform()->SetLocalScale(initial);
        co_await engine::NextFrame();
    }
}

void Dictionnary_Btn::Click_Me() {
    if (!Dictionnary_Canvas) return;
    engine::GameObject* card = engine::Instantiate(Dictionnary_Canvas);
    if (infoImgGO) infoImgGO->SetActive(true);
    PlayOnce(myAudioSource, openDictionnarySound);
    // Within this class the bare name means the template field, so the card's type needs its
    // namespace.
    if (auto* canvas = card->GetComponent<rubo::Dictionnary_Canvas>())
        canvas->Set_Me(this, dictionnaryRef, isMapBtn);
    if (isMapBtn && relatedObjectInMap) engine::Destroy(relatedObjectInMap.get());
}

void Dictionnary_Canvas::Set_Me(Dictionnary_Btn* button, int reference, bool isMapBtn) {
    dictionnaryBtn_ = button;
    dictionnaryRef_ = reference;
    // The buttons are set before the range check, so a card with an unknown word can still be
    // left; it just keeps the template's picture and texts.
    if (addToDictionnaryBtn) addToDictionnaryBtn->SetActive(isMapBtn);
    if (quitBtn) quitBtn->SetActive(!isMapBtn);
    const auto& words = rewards::Dictionary_Words();
    if (reference < 0 || reference >= static_cast<int>(words.size())) return;
    const rewards::Dictionary_Word& word = words[static_cast<size_t>(reference)];
    if (wordImg) wordImg->sprite = engine::Assets::LoadSprite(word.picture);
    if (wordTxt) wordTxt->text = word.word;
    if (explanationTxt) explanationTxt->text = word.explanation;
    infoAudioClip = LoadSound(word.explanationClip);
}

void Dictionnary_Canvas::Play_Instruction_Sound() {
    StartCoroutine(Play_Sound(1));
}

engine::Routine Dictionnary_Canvas::Play_Sound(int durationToPlaySound) {
    if (audioSource) audioSource->Stop();
    // The clip is read only after this wait, so the one Set_Me loads in the meantime is the one
    // spoken.
    co_await engine::WaitForSeconds(static_cast<float>(durationToPlaySound));
    // The word's explanation is spoken whatever the music switch says.
    if (audioSource && infoAudioClip) {
        audioSource->clip = infoAudioClip;
        audioSource->Play();
    }
}

void Dictionnary_Canvas::Update() {
    // Passes false on each frame the voice plays and true once it is silent.
    UIHandler::Adjust_Music_Volume(!(audioSource && audioSource->isPlaying()));
}

void Dictionnary_Canvas::Add_To_Dictionnary_Btn() {
    // Both ways out share this flag, so a second press during the hiding animation neither records
    // the word again nor restarts the animation.
    if (hiding_) return;
    User& child = Account::GetInstance().user;
    rewards::Record_Word(child, dictionnaryRef_);
    Account::Save_User();
    TriggersSynchronizer::Trigger_Events();
    hiding_ = true;
    if (dictionnaryBtn_) dictionnaryBtn_->IsNotMapBehaviour();
    Hide();
}

void Dictionnary_Canvas::Close_Panel() {
    if (hiding_) return;
    hiding_ = true;
    PlayOnce(audioSource, closeDictionnarySound);
    Hide();
}

void Dictionnary_Canvas::Leave() {
    if (addToDictionnaryBtn && addToDictionnaryBtn->activeSelf())
        Add_To_Dictionnary_Btn();
    else
        Close_Panel();
}

void Dictionnary_Canvas::Hide() {
    if (myAnim)
        myAnim->Play(Constants::ANIM_DICTIONNARY_HIDE);  // its end calls Destroy_Me
    else
        Destroy_Me();
}

void Dictionnary_Canvas::Destroy_Me() {
    // Update stops with the card, so a card closed in mid-speech has to give the music its volume
    // back here.
    UIHandler::Adjust_Music_Volume(true);
    engine::Destroy(gameObject());
}

}  // namespace rubo
