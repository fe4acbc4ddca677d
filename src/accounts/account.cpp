/*
 * Keeps the run's one current account in step between the cloud database, the copies on this
 * device and the sign-in scene. Static helpers load a child profile from its local copy and build
 * the record that is written out again. The behaviour's methods start database calls whose
 * completions leave a result in the shared pending block or raise isTaskFailed, and Update turns
 * those flags into handler calls. A new account passes through First_Time_Save_Profile,
 * First_Time_Save_Handler and Activation_Handler in that order; an existing provider account goes
 * from checkUserExistence to Fetch_Account_Data and its handler.
 */
#include "accounts/account.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "accounts/progress_merge.h"
#include "accounts/sign_in_lost.h"
#include "accounts/sign_in_rules.h"
#include "platform/cloud/database.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"
#include "shell/alert_panel.h"
#include "shell/constants.h"
#include "shell/serializer.h"

namespace rubo {

// The stored id is read only when the object is made. An ACCOUNT_ID written later is not picked up
// until ResetInstance, so the sign-in methods set accountID themselves.
AccountClass& Account::GetInstance() {
    if (!currentClass) {
        currentClass = std::make_unique<AccountClass>();
        if (engine::PlayerPrefs::HasKey(Constants::ACCOUNT_ID))
            currentClass->accountID = engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID);
    }
    return *currentClass;
}

// References taken from GetInstance before this call dangle afterwards. The ACCOUNT_ID preference
// is left alone, so the next GetInstance reads the same id again if the key is still stored.
void Account::ResetInstance() {
    currentClass.reset();
    currentWorkingUserIndex = 0;
    ++profileLoadCount;
}

namespace {

// How deeply maps and lists nest in `value`, counted without recursion and only up to
// `limit` + 1: a copy is never walked further than needed to refuse it.
int NestingDepth(const SerializedMap& value, int limit) {
    // The root counts as depth 1 and plain values add nothing: {"a": {"b": 1}} gives 2, a bare
    // number gives 0.
    std::vector<std::pair<const SerializedMap*, int>> pending{{&value, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        // Copied out by value, because pop_back destroys the element right after.
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth);
        // With a limit of 8 the walk ends at the first map or list met at depth 9, and the result
        // 9 is enough for the caller to refuse the copy.
        if (deepest > limit) break;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace

std::optional<SerializedMap> Account::RecordFromLocalCopy(const SerializedMap& copy,
                                                          const std::string& accountID) {
    if (!copy.is_object()) return std::nullopt;
    // Every later step (copies, texts) walks the tree recursively.
    if (NestingDepth(copy, kMaxLocalCopyDepth) > kMaxLocalCopyDepth) {
        engine::Debug::LogError("the local copy is corrupt: nested deeper than " +
                                std::to_string(kMaxLocalCopyDepth) + " levels");
        return std::nullopt;
    }
    // This key tells the two forms apart: for account "id7", {"id7": {...}} yields the inner
    // record, while a copy without that key, or an empty account id, is taken whole.
    if (auto it = copy.find(accountID); !accountID.empty() && it != copy.end() && it->is_object())
        return *it;
    engine::Debug::Log("account \"" + accountID +
                       "\" is not a key of the local copy; reading it as the record itself");
    return copy;
}

// The account's fields are written only after the file, the record and the child have all been
// checked, so a false return leaves them as they were. currentWorkingUserIndex is not changed
// here; the caller has to keep it in line with userIndex, because AccountDataBuilder files
// account.user under it.
bool Account::Load_User(int userIndex) {
    AccountClass& account = GetInstance();
    auto copy = Serializer::Load(LocalFileName(userIndex));
    if (!copy) {
        engine::Debug::LogWarning("no local copy for profile " + std::to_string(userIndex));
        return false;
    }
    auto record = RecordFromLocalCopy(*copy, account.accountID);
    if (!record) return false;
    const std::string userKey = AccountClass::UserKey(userIndex);
    auto child = record->find(userKey);
    if (child == record->end() || !child->is_object()) {
        engine::Debug::LogError("local copy holds no \"" + userKey + "\" child record");
        return false;
    }
    // A key the record lacks keeps the account's present value instead of blanking it.
    auto text = [&](const std::string& key, std::string& field) {
        if (auto it = record->find(key); it != record->end()) field = RecordText(*it);
    };
    text(Constants::FB_PARENT_NAME, account.parentName);
    text(Constants::FB_PARENT_GENDER, account.parentGender);
    text(Constants::FB_PARENT_DATE, account.parentBirthDate);
    text(Constants::FB_AUTHENTICATION_TYPE, account.authenticationType);
    // Starting from a fresh User keeps the previously loaded child's values out of fields this
    // record does not have.
    account.user = User{};
    account.user.FromRecord(*child);
    // The collection gets the child as well, because AccountDataBuilder takes the profiles other
    // than the current one from there.
    account.Set_User_In_Collection(userIndex, *child);
    ++profileLoadCount;
    return true;
}

SerializedMap Account::AccountDataBuilder(bool isFireBase) {
    AccountClass& account = GetInstance();
    SerializedMap record = SerializedMap::object();
    // The current child comes from account.user and not from the collection, so changes made since
    // loading are what gets written.
    record[AccountClass::UserKey(currentWorkingUserIndex)] = account.user.ToRecord();
    if (isFireBase) {
        for (int i = 0; i < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++i) {
            // Without this skip the collection's older entry would overwrite the record just built
            // for the current child.
            if (i == currentWorkingUserIndex) continue;
            if (auto other = account.Get_User_From_Collection(i))
                record[AccountClass::UserKey(i)] = *other;
        }
    }
    record[Constants::FB_DEVICE_ID] = account.deviceID;
    record[Constants::FB_PARENT_NAME] = account.parentName;
    record[Constants::FB_PARENT_GENDER] = account.parentGender;
    record[Constants::FB_PARENT_DATE] = account.parentBirthDate;
    record[Constants::FB_AUTHENTICATION_TYPE] = account.authenticationType;
    SerializedMap wrapped = SerializedMap::object();
    wrapped[account.accountID] = std::move(record);
    return wrapped;
}

}  // namespace rubo

// ---- the lifecycle controller ----

namespace rubo {

namespace {

// Accepts a JSON integer or a string that is a decimal number to its last character: 12 and "12"
// give 12, while "12b" gives nothing because from_chars stops before the end. A fraction, or a
// string too large for int32_t, gives nothing too.
std::optional<int32_t> ParseVersion(const cloud::Json& v) {
    if (v.is_number_integer()) return v.get<int32_t>();
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    int32_t out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return out;
}

cloud::DatabaseReference Node(const std::string& path) {
    return cloud::Database::DefaultInstance().GetReference(path);
}

// The account's child records with the progress kept in this device's copies merged in.
// Returns the records that changed, keyed as in the account's record.
cloud::Json MergeLocalProgress(const std::string& accountID, cloud::Json& record) {
    cloud::Json changed = cloud::Json::object();
    if (!record.is_object()) return changed;
    for (int s = 0; s < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++s) {
        const std::string key = AccountClass::UserKey(s);
        if (!record.contains(key) || !record[key].is_object()) continue;
        auto copy = Serializer::Load(Account::LocalFileName(s));
        if (!copy) continue;
        auto local = Account::RecordFromLocalCopy(*copy, accountID);
        if (!local || !local->contains(key) || !(*local)[key].is_object()) continue;
        User stored, kept;
        // The round trip through text turns the cloud's JSON type into the SerializedMap that
        // FromRecord takes; the merged child goes back the same way.
        stored.FromRecord(SerializedMap::parse(record[key].dump()));
        kept.FromRecord((*local)[key]);
        const cloud::Json merged =
            cloud::Json::parse(Merge_Child_Progress(stored, kept).ToRecord().dump());
        // A child whose local copy adds nothing stays out of `changed`, so it is not written back
        // to the cloud.
        if (merged == record[key]) continue;
        // The record is updated in place because Fetch_Account_Data writes the new local copies
        // from it.
        record[key] = merged;
        changed[key] = merged;
    }
    return changed;
}

}  // namespace

// Null when there is no script or it does not implement the interface, which is why the handlers
// test the result before using it.
IRegistrationWizard* Account::wizard() const {
    return dynamic_cast<IRegistrationWizard*>(uiInteractionScript.get());
}

void Account::Loading(bool on) {
    if (alertPanel) alertPanel->Loading(on, false);
}

void Account::Start() {
    VersionCheck();
}

void Account::VersionCheck() {
    // CURRENT_APP_VERSION holds the cloud's version as Update_Handler stored it, not the installed
    // one. If APP_VERSION_UPDATE were 5, a stored 6 would show the panel at once without a
    // request, while a stored 5 would go on to ask the cloud.
    if (engine::PlayerPrefs::GetInt(Constants::CURRENT_APP_VERSION, 1) >
        Constants::APP_VERSION_UPDATE) {
        if (alertPanel) alertPanel->DispalyUpdatePanel();
        return;
    }
    auto p = pending;
    Node(Constants::APP_VERSION).GetValueAsync().ContinueWith([p](const auto& t) {
        if (!t.IsCompletedSuccessfully()) {
            isTaskFailed = true;
            return;
        }
        auto v = ParseVersion(t.Result().value());
        // A missing or unreadable version counts as no update, not as a failure.
        if (v && *v > Constants::APP_VERSION_UPDATE) {
            p->appCloudedVersion = *v;
            p->isUpdateRequired = true;
        }
    });
}

// The account id and the sign-in code are set before the request, because Account_Value_Handler
// picks its road by them when the answer arrives. The loading display stays up until that handler
// or Task_Failed_Handler takes it down.
void Account::checkUserExistence(const std::string& id, uint8_t type) {
    AccountClass& account = GetInstance();
    account.accountID = AccountClass::AccountIdFromIdentity(id);
    authenticationType = type;
    Loading(true);
    auto p = pending;
    Node(Constants::ACCOUNTS + "/" + account.accountID)
        .GetValueAsync()
        .ContinueWith([p](const auto& t) {
            if (!t.IsCompletedSuccessfully()) {
                isTaskFailed = true;
                return;
            }
            const cloud::DataSnapshot& snap = t.Result();
            // A node that does not exist becomes the word "newAccount", so the handler has a
            // single text to compare in every case.
            p->accountValue = snap.exists() ? snap.valueText() : "newAccount";
            // Withdraws a failure not handled yet, so that Update does not follow this answer with
            // the failure message and a step back.
            isTaskFailed = false;
            p->isAccountValueFetched = true;
        });
}

// Account_Value_Handler passes an id that already went through AccountIdFromIdentity, so that
// function has to return such an id unchanged or the wrong node is read.
void Account::Fetch_Account_Data(const std::string& id) {
    Loading(true);
    AccountClass& account = GetInstance();
    account.accountID = AccountClass::AccountIdFromIdentity(id);
    // The completion works on this copy, because it runs on a worker thread and the current
    // account may have changed by then.
    const std::string accountID = account.accountID;
    // The copies on this device are that account's when it holds the account id: a sign-in
    // that ended left them behind with the progress made since.
    const bool keepsCopies = engine::PlayerPrefs::GetString(Constants::ACCOUNT_ID) == accountID;
    auto p = pending;
    Node(Constants::ACCOUNTS_DATA + "/" + accountID)
        .GetValueAsync()
        .ContinueWith([p, accountID, keepsCopies](const auto& t) {
            if (!t.IsCompletedSuccessfully()) {
                isTaskFailed = true;
                return;
            }
            cloud::Json record = t.Result().value();
            // The merge has to come before the loop below, which overwrites the very copies it
            // reads.
            if (keepsCopies) {
                const cloud::Json changed = MergeLocalProgress(accountID, record);
                if (!changed.empty()) p->mergedChildren = changed.dump();
            }
            // Each profile present in the record gets its own file, but the file holds the whole
            // record without the account-id wrapper, the second form RecordFromLocalCopy accepts.
            // A failed write is logged and the sign-in goes on.
            for (int s = 0; s < Constants::MAX_USER_LENGTH_PER_ACCOUNT; ++s) {
                if (!record.is_object() || !record.contains(AccountClass::UserKey(s))) continue;
                try {
                    Serializer::Save(LocalFileName(s), SerializedMap::parse(record.dump()));
                } catch (const std::exception& e) {
                    engine::Debug::LogError(std::string("account copy not written: ") + e.what());
                }
            }
            p->isAccountDataFetched = true;
        });
}

// The first of three steps, each started only by the success of the one before: the record, the
// "active" mark, then this device's own key and copy.
void Account::First_Time_Save_Profile() {
    SerializedMap built = AccountDataBuilder(true);
    // Kept so that Activation_Handler stores locally the same record that was sent, even if the
    // current account changes in between.
    newAccountData = built;
    reference = Constants::ACCOUNTS_DATA;
    auto p = pending;
    Node(Constants::ACCOUNTS_DATA)
        .UpdateChildrenAsync(cloud::Json::parse(built.dump()))
        .ContinueWithOnMainThread([p](const auto& t) {
            if (!t.IsCompletedSuccessfully())
                isTaskFailed = true;
            else
                p->ifAccountSavedSuccessfully = true;
        });
}

cloud::Task<cloud::Done> Account::Save_User() {
    AccountClass& account = GetInstance();
    auto task = Node(Constants::ACCOUNTS_DATA)
                    .UpdateChildrenAsync(cloud::Json::parse(AccountDataBuilder(true).dump()));
    // Taken by value, since the current account may be reset before the write completes.
    const std::string id = account.accountID;
    task.ContinueWithOnMainThread([id](const auto& t) {
        if (t.IsCompletedSuccessfully()) return;
        engine::Debug::LogWarning("account " + id +
                                  " not saved to the cloud: " + t.Error().message);
        // A failure that means the sign-in has ended is noted for this account; the next
        // successful fetch clears the note.
        if (Sign_In_Lost::IsLoss(t.Error())) Sign_In_Lost::Mark(id);
    });
    // The local copy is written without waiting for the cloud, so progress made offline stays on
    // the device, where MergeLocalProgress can find it at a later sign-in.
    try {
        Serializer::Save(LocalFileName(currentWorkingUserIndex), AccountDataBuilder(false));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("local account copy not saved: ") + e.what());
    }
    return task;
}

cloud::Task<cloud::Done> Account::Save_Device_ID(const std::string& deviceID) {
    AccountClass& account = GetInstance();
    account.deviceID = deviceID;
    const std::string id = account.accountID;
    // An empty id would leave a path that names no account, so nothing is sent; the current
    // account keeps the new deviceID all the same.
    if (id.empty())
        return cloud::Task<cloud::Done>::Failed(cloud::kErrorInvalidArgument, "no account id");
    auto task = Node(Constants::ACCOUNTS_DATA + "/" + id)
                    .UpdateChildrenAsync({{Constants::FB_DEVICE_ID, deviceID}});
    task.ContinueWith([id](const auto& t) {
        if (!t.IsCompletedSuccessfully())
            engine::Debug::LogWarning("device of account " + id +
                                      " not saved to the cloud: " + t.Error().message);
    });
    return task;
}

// The order matters when several flags are up in one frame: a fetched value is handled before a
// failure, and a finished save before the activation that follows from it. Every handler lowers
// its own flag, otherwise it would run again each frame.
void Account::Update() {
    if (pending->isAccountValueFetched) Account_Value_Handler();
    if (isTaskFailed) Task_Failed_Handler();
    if (pending->isAccountDataFetched) Account_Data_Fetch_Handler();
    if (pending->ifAccountSavedSuccessfully) First_Time_Save_Handler();
    if (pending->isAccountActivated) Activation_Handler();
    if (pending->isUpdateRequired) Update_Handler();
}

// Chooses the next step from the account's state and the sign-in code. A text other than the three
// compared below only ends the loading display.
void Account::Account_Value_Handler() {
    // This comes first, because Fetch_Account_Data further down turns the loading display on again
    // for its own request.
    Loading(false);
    pending->isAccountValueFetched = false;
    const std::string value = pending->accountValue;
    IRegistrationWizard* w = wizard();
    // E-mail accounts (code 2) take the road of the kit providers: fetched when they exist,
    // registered by the wizard when they are new.
    const bool provider =
        authenticationType == kProviderFacebook || authenticationType == kProviderGoogle ||
        authenticationType == kProviderUndefined || authenticationType == kProviderApple;
    if (value == "active") {
        if (w) w->SetPhoneNumberExisting(true);
        // Code 3 has the number verified before anything else, so no fetch is started for it here.
        if (authenticationType == 3) {
            if (w) w->VerifyPhoneNumber();
        } else if (provider) {
            Fetch_Account_Data(GetInstance().accountID);
        }
    } else if (value == "banned") {
        if (alertPanel) alertPanel->Display_Panel(kBannedMessage);
        if (w) w->PreviousBtn();
    } else if (value == "newAccount") {
        if (authenticationType == 3) {
            if (w) {
                w->SetPhoneNumberExisting(false);
                w->VerifyPhoneNumber();
            }
        } else if (provider) {
            if (w) w->NextBtn();
        }
    }
}

// The version check, the existence check, the fetch and both first-save writes share this flag, so
// the handler cannot tell which of them failed and answers all of them alike.
void Account::Task_Failed_Handler() {
    isTaskFailed = false;
    if (alertPanel) alertPanel->Display_Panel(kFailureMessage);
    Loading(false);
    if (IRegistrationWizard* w = wizard()) w->PreviousBtn();
}

void Account::Account_Data_Fetch_Handler() {
    pending->isAccountDataFetched = false;
    if (IRegistrationWizard* w = wizard()) w->HidePages();
    // Stored only after a successful fetch: Fetch_Account_Data compares this key to decide whose
    // progress the local copies hold, and a failed attempt must not change that.
    engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, GetInstance().accountID);
    Sign_In_Lost::Clear();
    // The exchange empties the field, so a later fetch that merged nothing does not send the old
    // progress again.
    if (const std::string merged = std::exchange(pending->mergedChildren, {}); !merged.empty()) {
        const std::string id = GetInstance().accountID;
        engine::Debug::Log("account " + id + ": progress kept on this device merged in");
        Node(Constants::ACCOUNTS_DATA + "/" + id)
            .UpdateChildrenAsync(cloud::Json::parse(merged))
            .ContinueWith([id](const auto& t) {
                if (!t.IsCompletedSuccessfully())
                    engine::Debug::LogWarning(
                        "account " + id +
                        ": merged progress not saved to the cloud: " + t.Error().message);
            });
    }
    // The completion wrote the profile files before it raised its flag, so they are in place when
    // the chooser is told to read them.
    if (profileMan) profileMan->gameObject()->SendMessage("Fetch_Local_Profiles");
    Loading(false);
    if (alertPanel) alertPanel->Display_Panel(kFetchedMessage);
    engine::PlayerPrefs::SetString(Constants::LEVEL_REACHED, GetInstance().user.levelReached);
    // A child with finished levels went through the main menu's and the map's first-visit
    // tutorials already (the map opens only after the one, a level only after the other): a
    // sign-in that found an emptied store does not play them again.
    if (!GetInstance().user.levelReached.empty()) {
        engine::PlayerPrefs::SetInt(Constants::TUTORIAL_MAIN_MENU_FINISHED, 1);
        engine::PlayerPrefs::SetInt(Constants::TUTORIAL_MAP_SCENE, 1);
    }
}

// Writes the state that checkUserExistence reads at the next sign-in; the account's record is
// already in the cloud at this point.
void Account::First_Time_Save_Handler() {
    pending->ifAccountSavedSuccessfully = false;
    const std::string id = GetInstance().accountID;
    reference = Constants::ACCOUNTS;
    // The device counts as signed in (its account key and local copy) only once the account
    // is marked active: a failed activation shows the failure and leaves nothing behind that
    // claims an account the cloud does not know as active.
    auto p = pending;
    Node(Constants::ACCOUNTS)
        .UpdateChildrenAsync({{id, "active"}})
        .ContinueWithOnMainThread([p](const auto& t) {
            if (!t.IsCompletedSuccessfully())
                isTaskFailed = true;
            else
                p->isAccountActivated = true;
        });
}

void Account::Activation_Handler() {
    pending->isAccountActivated = false;
    const std::string id = GetInstance().accountID;
    engine::PlayerPrefs::SetString(Constants::ACCOUNT_ID, id);
    try {
        // When this write fails, the account key stays set and the profile list is still
        // refreshed.
        Serializer::Save(LocalFileName(currentWorkingUserIndex), newAccountData);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("local account copy not saved: ") + e.what());
    }
    if (profileMan) profileMan->gameObject()->SendMessage("Fetch_Local_Profiles");
}

// Storing the cloud's version lets VersionCheck show the panel at the next start without a
// connection, until an app whose APP_VERSION_UPDATE is at least that high runs.
void Account::Update_Handler() {
    pending->isUpdateRequired = false;
    engine::PlayerPrefs::SetInt(Constants::CURRENT_APP_VERSION, pending->appCloudedVersion);
    if (alertPanel) alertPanel->DispalyUpdatePanel();
}

}  // namespace rubo
