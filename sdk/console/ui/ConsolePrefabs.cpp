/*
 * Builds the console's objects by putting widgets from JSON layout nodes under a root, then adding
 * behaviours and handing them those widgets by object name. Register ties each template name to a
 * builder; nothing is built until a template is instantiated. Most templates pass through
 * FromData, which applies the layout before calling a Wire function, while the console and its
 * navigation button have builders of their own. The names in the layout files and the strings here
 * must therefore agree, as a widget that is not found leaves its field null or its click
 * unconnected. RegisterInitializers hooks all this in before the first scene loads.
 */
#include "sdk/console/ui/ConsolePrefabs.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Initializers.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/console/core/ActionButton.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/ConsoleButton.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/core/Input.h"
#include "sdk/console/performance/PerformancePrefabs.h"
#include "sdk/console/integration/ContentIntegrationTest.h"
#include "sdk/console/integration/IntegrationTestController.h"
#include "sdk/console/saveddata/ContentSavedData.h"
#include "sdk/console/saveddata/CreateSnapshotPopup.h"
#include "sdk/console/saveddata/LoginForm.h"
#include "sdk/console/tabs/ContentAB.h"
#include "sdk/console/tabs/ContentAds.h"
#include "sdk/console/tabs/ContentGeneral.h"
#include "sdk/console/tabs/ContentSDKDebugging.h"
#include "sdk/console/tabs/ContentStats.h"
#include "sdk/console/tabs/ContentText.h"
#include "sdk/console/tabs/LogEntry.h"
#include "sdk/console/ui/ConfirmationDialogPopup.h"
#include "sdk/console/ui/ConsoleUi.h"
#include "sdk/core/SceneFPSTracker.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::InputField;
using engine::ui::Text;

using Wire = std::function<void(GameObject& root)>;

// The window's tabs and rows come from a layout of their own, read when the window is first
// built; the rest is read at every start.
const nlohmann::json& Layout(std::string_view pointer) {
    // The pointer's prefix picks the file: "/rows/DebugConsole_LogEntry" is read from
    // WINDOW_LAYOUT, while "/button", "/log_colors", "/rows_limit" and the empty pointer go to
    // LAYOUT. A new section for tabs or rows must keep one of the two prefixes to be found in the
    // window's file.
    const bool window = pointer.starts_with("/tabs/") || pointer.starts_with("/rows/");
    return ConsoleUi::Node(window ? ConsolePrefabs::WINDOW_LAYOUT : ConsolePrefabs::LAYOUT, pointer);
}

// A prefab whose widgets come from the layout node at `pointer`, then wired.
void FromData(const std::string& name, const std::string& pointer, Wire wire = {}) {
    // The builder runs after this function has returned, so it holds its own copies of the pointer
    // and the wire function. The layout is looked up inside it, which keeps the window's file
    // unread at registration.
    engine::Prefabs::Register(name, [pointer, wire](GameObject& root) {
        // The widgets have to exist before wire runs, since wire finds them by name under root.
        // Templates without behaviour, such as the plain text row, pass no wire and end here.
        ConsoleUi::Apply(Layout(pointer), root);
        if (wire) wire(root);
    });
}

Button* ButtonOf(GameObject& root, std::string_view name) { return ConsoleUi::Part<Button>(root, name); }

// The label of the button (or other object) called `name`.
Text* LabelOf(GameObject& root, std::string_view name) {
    // Takes two steps because many objects have a child called "Text": first the named object,
    // then the "Text" below it. LabelOf(root, "Copy") thus gives the copy button's caption and not
    // the row's own text.
    GameObject* object = ConsoleUi::Find(root, name);
    return object ? ConsoleUi::Part<Text>(*object, "Text") : nullptr;
}

void OnClick(GameObject& root, std::string_view name, std::function<void()> action) {
    // Adds to the button's handlers and replaces none, so wiring the same button twice would run
    // the action twice. Without such a button the action is dropped, which lets tabs with
    // different buttons share one wire function.
    if (Button* button = ButtonOf(root, name)) button->onClick += std::move(action);
}

// Puts the whole console together in one pass: canvas and layout first, then the behaviours of the
// input field, the window and the dialog, and last DebugConsole, which receives pointers to the
// parts made before it. Every section is looked up by name and skipped when the layout has none,
// so the pointers handed to DebugConsole can be null.
void BuildConsole(GameObject& root) {
    const nlohmann::json& node = Layout("/console");
    engine::ui::RectOf(root);
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(static_cast<int>(ConsoleUi::NumberOf(node, "canvas_sorting_order", 30500.0f)));
    root.AddComponent<engine::ui::GraphicRaycaster>();
    ConsoleUi::Apply(node, root);
    // The console's buttons need the event system; the game may bring its own later.
    if (!engine::ui::EventSystem::Current()) {
        GameObject::Create("EventSystem", &root.GetTransform())->AddComponent<engine::ui::EventSystem>();
    }

    if (GameObject* spot = ConsoleUi::Find(root, "ActionButton")) {
        spot->AddComponent<ActionButton>()->rect_transform = &engine::ui::RectOf(*spot);
    }
    GameObject* field = ConsoleUi::Find(root, "Input");
    // Input goes on the same object that carries the layout's InputField; DebugConsole is given
    // both further down, or two nulls when the object is absent.
    Input* input = field ? field->AddComponent<Input>() : nullptr;

    GameObject* window = ConsoleUi::Find(root, "Console");
    Console* console = window ? window->AddComponent<Console>() : nullptr;
    if (console) {
        // The searches start at the window and not at root, so equal names elsewhere in the
        // console cannot be picked up.
        console->warningImage = ConsoleUi::Part<Image>(*window, "WarningImage");
        console->navigation_menu = ConsoleUi::Find(*window, "NavigationMenu");
        console->tab_instantiate_gameobject = ConsoleUi::Find(*window, "Tabs");
        // Only a JSON true turns this on. The type check comes first because get<bool> throws on a
        // value of another type, so 1 or "true" counts as false here.
        console->buttons_enabled = Layout("/buttons_enabled").is_boolean() && Layout("/buttons_enabled").get<bool>();
        OnClick(*window, "ShowHideButtons", [console] { console->ShowHideButtons(); });
    }

    if (GameObject* dialogObject = ConsoleUi::Find(root, "ConfirmationDialog")) {
        auto* dialog = dialogObject->AddComponent<ConfirmationDialogPopup>();
        // Present overwrites all three of these texts, so the captions in the layout last only
        // until the first question. The two button captions are the "Text" children of the objects
        // whose clicks are connected below.
        dialog->label = ConsoleUi::Part<Text>(*dialogObject, "Label");
        dialog->cancel_label = LabelOf(*dialogObject, "Cancel");
        dialog->confirm_label = LabelOf(*dialogObject, "Confirm");
        OnClick(*dialogObject, "Cancel", [dialog] { dialog->Cancel(); });
        OnClick(*dialogObject, "Confirm", [dialog] { dialog->Confirm(); });
    }

    // Comes after the window and the input field because it takes their components.
    auto* debugConsole = root.AddComponent<DebugConsole>();
    debugConsole->console = console;
    debugConsole->input = input;
    debugConsole->input_field = field ? field->GetComponent<InputField>() : nullptr;
    debugConsole->consoleContainer = ConsoleUi::Find(root, "ConsoleContainer");
    debugConsole->txtGameInfo = ConsoleUi::Part<Text>(root, "GameInfo");
    root.AddComponent<IntegrationTestController>();
}

// Applies its layout itself, as it is registered without FromData. The button component is read
// from root, so the "/button" node has to put a Button on the template's top object.
void BuildButton(GameObject& root) {
    ConsoleUi::Apply(Layout("/button"), root);
    auto* button = root.AddComponent<ConsoleButton>();
    button->button = root.GetComponent<Button>();
    button->warningImage = ConsoleUi::Part<Image>(root, "WarningImage");
    button->text = ConsoleUi::Part<Text>(root, "Text");
    button->rt = &engine::ui::RectOf(root);
    button->Setup();
}

// Shared by the Versions, Logs and SDK Debugging Logs templates, which differ only in sdkLogs and
// in the colour list. The click handlers keep a raw pointer to the tab, whose component sits on
// the root above those buttons.
void WireText(GameObject& root, bool sdkLogs, const char* colors = "/log_colors") {
    auto* tab = root.AddComponent<ContentText>();
    GameObject* content = ConsoleUi::Find(root, "Content");
    tab->transform_content_list = content;
    // The list object may be missing, so it is tested before it is dereferenced.
    tab->rt = content ? &engine::ui::RectOf(*content) : nullptr;
    tab->scrollRect = ConsoleUi::Part<engine::ui::ScrollRect>(root, "Scroll");
    tab->stop_button_text = LabelOf(root, "Pause");
    tab->isSDKLogs = sdkLogs;
    // The colours keep the order of the JSON array, and their position is all that tells them
    // apart, so reordering the array changes which rows get which colour. White is handed over as
    // the fallback for each entry.
    for (const auto& color : Layout(colors)) tab->log_colors.push_back(ConsoleUi::ColorOf(color, {1, 1, 1, 1}));
    // Anything but a whole number leaves the tab's default of 50 rows: 80 is taken, while 80.5 or
    // "80" is not.
    if (Layout("/rows_limit").is_number_integer()) tab->rows_limit = Layout("/rows_limit").get<int>();
    OnClick(root, "Pause", [tab] { tab->ChangePauseState(); });
    OnClick(root, "Clear", [tab] { tab->ClearWarningIndicator(); });
    // The flag is copied into the handlers so that copying and saving use the same kind of logs as
    // the tab shows. For saving it also decides the file name, "..._sdk_logs.txt" or
    // "..._logs.txt".
    OnClick(root, "Copy", [tab, sdkLogs] { tab->CopyLogs(sdkLogs); });
    OnClick(root, "Save", [tab, sdkLogs] { tab->SaveLogs(sdkLogs); });
}

void WireLogEntry(GameObject& root) {
    auto* row = root.AddComponent<LogEntry>();
    // The row's own top object is the button that expands the text; "Copy" is a separate button
    // below it.
    row->button = root.GetComponent<Button>();
    row->copy_button = ButtonOf(root, "Copy");
    row->copy_button_text = LabelOf(root, "Copy");
    row->counter_text = ConsoleUi::Part<Text>(root, "Counter");
    row->rt = &engine::ui::RectOf(root);
    row->text = ConsoleUi::Part<Text>(root, "Text");
    // ShowText writes the row's height to this element. Without one on the top object the row
    // keeps the height the layout gave it.
    row->element = root.GetComponent<engine::ui::LayoutElement>();
    // Has to follow the assignments: Setup connects the buttons it finds at that moment and does
    // nothing on later calls, so a button assigned afterwards would never react, not even once
    // Awake runs.
    row->Setup();
}

void WireAds(GameObject& root) {
    auto* tab = root.AddComponent<ContentAds>();
    tab->scroll_panel = ConsoleUi::Find(root, "Content");
    tab->scroll_rect = ConsoleUi::Part<engine::ui::ScrollRect>(root, "Scroll");
    tab->lastAdInfoText = ConsoleUi::Part<Text>(root, "LastAdInfo");
    tab->consentAgeInfo = ConsoleUi::Part<Text>(root, "PrivacyInfo");
    tab->enableAdsButton = ButtonOf(root, "EnableAds");
}

// One layout object can fill several fields: "Toggle" supplies the image, the caption and the
// button, and "State" an image and a caption. Renaming such an object in the layout empties all of
// its fields together.
void WireSlot(GameObject& root) {
    auto* row = root.AddComponent<AdServiceData>();
    row->title_text = ConsoleUi::Part<Text>(root, "Title");
    row->ad_state_button_image = ConsoleUi::Part<Image>(root, "State");
    row->ad_state_button_text = LabelOf(root, "State");
    row->disable_button_image = ConsoleUi::Part<Image>(root, "Toggle");
    row->disable_button_text = LabelOf(root, "Toggle");
    row->show_button = ButtonOf(root, "Show");
    row->toggle_button = ButtonOf(root, "Toggle");
    // Runs last, when the row's widgets are in place.
    row->Setup();
}

void WireStats(GameObject& root) {
    auto* tab = root.AddComponent<ContentStats>();
    tab->text_forced_ads_timeout = ConsoleUi::Part<Text>(root, "ForcedAdsTimeout");
    tab->text_interstitial_show_counter = ConsoleUi::Part<Text>(root, "InterstitialsShown");
    tab->text_interstitial_video_show_counter = ConsoleUi::Part<Text>(root, "InterstitialVideosShown");
    tab->text_rewarded_show_counter = ConsoleUi::Part<Text>(root, "RewardedShown");
    tab->text_total_ads_shown_counter = ConsoleUi::Part<Text>(root, "TotalShown");
    tab->shortened_timers_text = LabelOf(root, "ShortenTimers");
    tab->shortened_timers_button = ButtonOf(root, "ShortenTimers");
    tab->scroll_rect = ConsoleUi::Part<engine::ui::ScrollRect>(root, "Scroll");
    tab->Setup();
}

void WireSdkDebugging(GameObject& root) {
    auto* tab = root.AddComponent<ContentSDKDebugging>();
    tab->tList = ConsoleUi::Find(root, "Content");
    tab->scroll_rect = ConsoleUi::Part<engine::ui::ScrollRect>(root, "Scroll");
}

// The row built here is the switch for one service. SDKDebuggingLogEntry::Init looks through these
// entries for the one with its filter and shows a new log row only when that entry is enabled.
void WireSdkDebuggingEntry(GameObject& root) {
    auto* row = root.AddComponent<SDKDebuggingEntry>();
    row->textTitle = ConsoleUi::Part<Text>(root, "Title");
    row->btn = ButtonOf(root, "Toggle");
    row->textButton = LabelOf(root, "Toggle");
    row->img = ConsoleUi::Part<Image>(root, "Toggle");
    row->Setup();
}

void WireGeneral(GameObject& root) {
    auto* tab = root.AddComponent<ContentGeneral>();
    tab->performanceMonitorEnableButton = ButtonOf(root, "PopUp");
    tab->performanceMonitorEnableButtonText = LabelOf(root, "PopUp");
    tab->buildInfoText = ConsoleUi::Part<Text>(root, "BuildInfo");
    tab->copyInfoText = LabelOf(root, "CopyInfo");
    tab->copyInfoButton = ButtonOf(root, "CopyInfo");
    tab->gameSpeedInput = ConsoleUi::Part<InputField>(root, "GameSpeed");
    tab->increaseSpeedButton = ButtonOf(root, "Faster");
    tab->decreaseSpeedButton = ButtonOf(root, "Slower");
    // The empty JSON pointer means the whole document, so "speed_step" is a top-level key of
    // LAYOUT, next to "rows_limit". 0.25 is the fallback value.
    tab->speedStep = ConsoleUi::NumberOf(Layout(""), "speed_step", 0.25f);
    tab->markButtonsButton = ButtonOf(root, "MarkButtons");
    tab->removeMarksButton = ButtonOf(root, "RemoveMarks");
    tab->Setup();
}

void WireAB(GameObject& root) {
    auto* tab = root.AddComponent<ContentAB>();
    tab->current_test_id_label_text = ConsoleUi::Part<Text>(root, "CurrentTest");
    tab->current_variant_id_label_text = ConsoleUi::Part<Text>(root, "CurrentVariant");
    // Kept as an object and not as a widget, like the "Content" of the other list tabs.
    tab->content = ConsoleUi::Find(root, "Content");
    tab->custom_test_input_field = ConsoleUi::Part<InputField>(root, "CustomTest");
    tab->custom_variant_input_field = ConsoleUi::Part<InputField>(root, "CustomVariant");
    tab->custom_test_assign_button = ButtonOf(root, "AssignCustom");
    tab->Setup();
}

void WireTestGroup(GameObject& root) {
    auto* row = root.AddComponent<ABTestGroup>();
    // The container of the variants is separate from the "Expand" button, whose image and caption
    // are stored as well.
    row->expanded_group_object = ConsoleUi::Find(root, "Variants");
    row->expand_button = ButtonOf(root, "Expand");
    row->expand_button_text = LabelOf(root, "Expand");
    row->expand_button_image = ConsoleUi::Part<Image>(root, "Expand");
    row->assign_test_button = ButtonOf(root, "Assign");
    row->text_label = ConsoleUi::Part<Text>(root, "Label");
    row->Setup();
}

void WireVariantGroup(GameObject& root) {
    auto* row = root.AddComponent<ABTestVariantGroup>();
    row->assign_button = ButtonOf(root, "Assign");
    row->label_text = ConsoleUi::Part<Text>(root, "Label");
    row->Setup();
}

// A chooser laid out by the data: its look and its caption "Text".
engine::ui::Dropdown* DropdownOf(GameObject& root, std::string_view name) {
    // Adds the Dropdown component itself, since the layout only brings the box and its caption. It
    // should be called once per name, as a second call would add another component to the same
    // object.
    GameObject* object = ConsoleUi::Find(root, name);
    if (!object) return nullptr;
    auto* dropdown = object->AddComponent<engine::ui::Dropdown>();
    if (auto* look = object->GetComponent<Image>()) dropdown->SetTargetGraphic(look);
    if (Text* caption = ConsoleUi::Part<Text>(*object, "Text")) {
        dropdown->SetCaptionText(caption);
        // The list takes its text size from the caption, so a layout sets both in one place.
        dropdown->SetFontSize(caption->FontSize());
    }
    // Items get the height of the closed box: a size delta of 60 gives items 60 high.
    dropdown->SetItemHeight(engine::ui::RectOf(*object).SizeDelta().y);
    return dropdown;
}

// Returns null when the tab's layout has no login form, and the tab's login_screen is then null
// too. The lookups start at the form, so its names need to be unique only inside it.
LoginForm* WireLoginForm(GameObject& root) {
    GameObject* form = ConsoleUi::Find(root, "LoginForm");
    if (!form) return nullptr;
    auto* login = form->AddComponent<LoginForm>();
    login->username_input = ConsoleUi::Part<InputField>(*form, "UsernameInput");
    login->password_input = ConsoleUi::Part<InputField>(*form, "PasswordInput");
    login->login_button = ButtonOf(*form, "Login");
    login->info_message = ConsoleUi::Part<Text>(*form, "LoginInfo");
    login->Setup();
    return login;
}

// Gathers the tab's parts from three places: widgets of its own layout, helper behaviours added
// here to the login form and the snapshot popup, and the console's shared dialog. The helpers are
// set up before the tab, which gets them finished.
void WireSavedData(GameObject& root) {
    auto* tab = root.AddComponent<ContentSavedData>();
    tab->storage_type = ContentSavedData::ConfiguredStorage();
    tab->sort_parameter_dropdown = DropdownOf(root, "SortParameter");
    tab->sort_order_dropdown = DropdownOf(root, "SortOrder");
    tab->login_screen = WireLoginForm(root);
    tab->info_text = ConsoleUi::Part<Text>(root, "Info");
    tab->snapshots_group = ConsoleUi::Find(root, "Content");
    tab->create_button = ButtonOf(root, "Create");
    tab->refresh_button = ButtonOf(root, "Refresh");
    tab->reset_button = ButtonOf(root, "Reset");
    // This dialog belongs to the console and not to the tab: BuildConsole creates it, so it cannot
    // be found by name under this root and is searched by type. It is hidden between questions,
    // and a search limited to active objects would miss it.
    tab->popup = engine::FindObjectOfType<ConfirmationDialogPopup>(true);
    // The popup is optional. Its buttons are called "CancelCreate" and "ConfirmCreate", apart from
    // the tab's own "Create", which opens no ambiguity for the search by name from root.
    if (GameObject* dialog = ConsoleUi::Find(root, "CreateSnapshotPopup")) {
        auto* popup = dialog->AddComponent<CreateSnapshotPopup>();
        popup->input_field = ConsoleUi::Part<InputField>(*dialog, "NameInput");
        popup->cancel_button = ButtonOf(*dialog, "CancelCreate");
        popup->confirm_button = ButtonOf(*dialog, "ConfirmCreate");
        popup->Setup();
        tab->create_snapshot_popup = popup;
    }
    // Comes after the dropdowns, the login form and both popups are assigned, so Setup can use
    // whichever of them exist.
    tab->Setup();
}

// Uses the same list parts as WireText, "Content" and "Scroll", but with a status line and only a
// "Pause" button connected here.
void WireIntegrationTests(GameObject& root) {
    auto* tab = root.AddComponent<ContentIntegrationTest>();
    tab->status = ConsoleUi::Part<Text>(root, "Status");
    GameObject* content = ConsoleUi::Find(root, "Content");
    tab->transform_content_list = content;
    tab->rt = content ? &engine::ui::RectOf(*content) : nullptr;
    tab->scrollRect = ConsoleUi::Part<engine::ui::ScrollRect>(root, "Scroll");
    OnClick(root, "Pause", [tab] { tab->TogglePause(); });
}

void WireIntegrationTestEntry(GameObject& root) {
    auto* row = root.AddComponent<IntegrationTestEntry>();
    row->button = root.GetComponent<Button>();
    row->text = ConsoleUi::Part<Text>(root, "Text");
    // Read from the top object, as in WireLogEntry, so the row's layout node must carry the
    // LayoutElement itself.
    row->element = root.GetComponent<engine::ui::LayoutElement>();
}

void WireSnapshotEntry(GameObject& root) {
    auto* row = root.AddComponent<SavedDataSnapshotEntry>();
    row->label = ConsoleUi::Part<Text>(root, "Label");
    row->load_button = ButtonOf(root, "Load");
    row->delete_button = ButtonOf(root, "Delete");
}

}  // namespace

void ConsolePrefabs::Register() {
    static bool registered = false;
    // The flag makes this callable from more than one place. It is set before the work starts, so
    // a registration that threw halfway would not be tried again.
    if (registered) return;
    registered = true;

    // These two bypass FromData: the console needs its canvas and raycaster added before the
    // layout is applied, and each builder reads its own node.
    engine::Prefabs::Register(CONSOLE, BuildConsole);
    engine::Prefabs::Register(Console::BUTTON_TEMPLATE, BuildButton);

    // The first name is the one used to instantiate the template, and the second is the path of
    // its node in the layout file. They happen to end alike, but each is looked up on its own, so
    // a rename has to be made in both places.
    FromData("DebugConsole_ContentAds", "/tabs/DebugConsole_ContentAds", WireAds);
    // The lambda adapts WireText, which takes more than the root. Versions passes a colour list of
    // its own, while the two log tabs use the default "/log_colors".
    FromData("DebugConsole_ContentVersions", "/tabs/DebugConsole_ContentVersions",
             [](GameObject& root) { WireText(root, false, "/version_colors"); });
    FromData("DebugConsole_ContentLogs", "/tabs/DebugConsole_ContentLogs", [](GameObject& root) { WireText(root, false); });
    FromData("DebugConsole_ContentStats", "/tabs/DebugConsole_ContentStats", WireStats);
    FromData("DebugConsole_ContentSDKDebugging", "/tabs/DebugConsole_ContentSDKDebugging", WireSdkDebugging);
    FromData("DebugConsole_ContentSDKDebuggingLogs", "/tabs/DebugConsole_ContentSDKDebuggingLogs",
             [](GameObject& root) { WireText(root, true); });
    FromData("DebugConsole_ContentIntegrationTests", "/tabs/DebugConsole_ContentIntegrationTests", WireIntegrationTests);
    FromData(ContentIntegrationTest::ROW_TEMPLATE, "/rows/DebugConsole_IntegrationTestEntry", WireIntegrationTestEntry);
    FromData("DebugConsole_ContentSavedData", "/tabs/DebugConsole_ContentSavedData", WireSavedData);
    FromData(ContentSavedData::ROW_TEMPLATE, "/rows/DebugConsole_SavedDataSnapshotEntry", WireSnapshotEntry);
    FromData("DebugConsole_ContentGeneral", "/tabs/DebugConsole_ContentGeneral", WireGeneral);
    FromData("DebugConsole_ContentAB", "/tabs/DebugConsole_ContentAB", WireAB);

    // Row templates take their names from constants of the classes that own them, which keeps the
    // registered name and the requested one equal.
    FromData(ContentText::ROW_TEMPLATE, "/rows/DebugConsole_LogEntry", WireLogEntry);
    FromData(ContentSDKDebugging::ROW_TEMPLATE, "/rows/DebugConsole_SDKDebuggingEntry", WireSdkDebuggingEntry);
    FromData(ContentAds::SLOT_TEMPLATE, "/rows/DebugConsole_AdServiceData", WireSlot);
    // Has widgets only, so no wire function is given and no behaviour is added.
    FromData(ContentAds::TEXT_TEMPLATE, "/rows/DebugConsole_Text");
    FromData(ContentAB::ROW_TEMPLATE, "/rows/DebugConsole_ABTestGroup", WireTestGroup);
    FromData(ABTestGroup::VARIANT_TEMPLATE, "/rows/DebugConsole_ABTestVariantGroup", WireVariantGroup);
    FromData(ContentGeneral::HIT_AREA_TEMPLATE, "/rows/DebugConsole_HitArea");

    PerformancePrefabs::Register();
}

void ConsolePrefabs::RegisterInitializers() {
    // Log capture is set up first, so messages logged during the registrations that follow can
    // already be kept.
    engine::Initializers::Add(engine::InitPhase::BeforeSceneLoad, "console.log_capture", [] {
        DebugConsole::RegisterLogCapture();
        // Hands over a function and not a value, so the tracker gets the console's current state
        // whenever it asks.
        SceneFPSTracker::SetConsoleOpenQuery([] { return DebugConsole::console_open(); });
        Register();
    }, -100);
}

}  // namespace Wrenfield::Utils::Debug::Console
