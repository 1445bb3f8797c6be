/*
 * Turns the loaded configuration into rows of tests and variants, and turns clicks on them into a
 * saved assignment. BuildTestRows creates a row per test, and ABTestGroup::Init creates the
 * variant rows below it. A variant's click travels up through two events, from the variant row to
 * its test row and on to the tab, where AssignTest stores it; the typed pair of numbers reaches
 * the same method through CustomAssign. Update polls ABTesting for the current ids, so the labels
 * follow an assignment whichever way it was made.
 */
#include "sdk/console/tabs/ContentAB.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SavedData.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again. The placeholder must not be empty: find would match it
// everywhere and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->GetTransform().Children()) engine::Object::Destroy(&child->GetGameObject());
}

}  // namespace

void ABTestVariantGroup::Setup() {
    if (setUp) return;
    setUp = true;
    // The variant is read at click time, so the button can be connected before Init fills
    // ab_test_variant.
    if (assign_button) assign_button->onClick += [this] { ABTestVariantAssignedEvent(ab_test_variant); };
}

void ABTestVariantGroup::Init(const AppConfigABTestVariant& variant) {
    // A second call is ignored: the first one has already replaced the placeholder in the label,
    // so another variant's id could no longer be filled in.
    if (initialized) return;
    ab_test_variant = variant;
    if (label_text) {
        std::string label = label_text->GetText();
        ReplaceAll(label, TEMPLATE_TEST_VARIANT_ID, std::to_string(variant.variant_id));
        label_text->SetText(label);
    }
    initialized = true;
}

void ABTestGroup::Setup() {
    if (setUp) return;
    setUp = true;
    // Empties the container that Init later fills with variant rows, so Setup has to run before
    // Init; the other way round it would remove those rows.
    DestroyChildren(expanded_group_object.Get());
    if (expanded_group_object) expanded_group_object->SetActive(false);
    if (expand_button) expand_button->onClick += [this] { ToggleExpanded(); };
    // A null variant tells the listener that the test as a whole was chosen.
    if (assign_test_button) assign_test_button->onClick += [this] { ABTestAssignedEvent(ab_test, nullptr); };
}

ABTestGroup* ABTestGroup::Init(const AppConfigABTest& test) {
    if (initialized) return nullptr;
    ab_test = test;
    if (text_label) {
        std::string label = text_label->GetText();
        ReplaceAll(label, TEMPLATE_TEST_ID, std::to_string(test.test_id));
        ReplaceAll(label, TEMPLATE_TEST_COUNTRIES, test.enabled_countries);
        // The share is stored as a fraction: 0.25 is shown as "25.00 %".
        ReplaceAll(label, TEMPLATE_TEST_PERCENTAGE, engine::text::FormatFixed(test.percentage * 100.0, 2) + " %");
        ReplaceAll(label, TEMPLATE_TEST_VARIANT_COUNT, std::to_string(test.VariantCount()));
        text_label->SetText(label);
    }
    // A test without a variant list stays a label: nothing can be expanded or assigned.
    if (!test.variants) {
        if (expand_button) expand_button->SetInteractable(false);
        if (assign_test_button) assign_test_button->SetInteractable(false);
        return nullptr;
    }
    engine::Transform* parent = expanded_group_object ? &expanded_group_object->GetTransform() : nullptr;
    for (const std::optional<AppConfigABTestVariant>& variant : *test.variants) {
        if (!variant) continue;
        engine::GameObject* row = engine::Prefabs::Instantiate(variantTemplate, parent);
        ABTestVariantGroup* group = row ? row->GetComponent<ABTestVariantGroup>() : nullptr;
        if (!group) continue;
        group->Init(*variant);
        group->ABTestVariantAssignedEvent += [this](const AppConfigABTestVariant& chosen) {
            // The pointer refers to the event's argument, so a handler that needs the variant
            // after the call has to copy it.
            ABTestAssignedEvent(ab_test, &chosen);
        };
        ab_test_variant_groups.emplace_back(group);
    }
    // An empty list: the test is assigned as a whole by its own button.
    if (test.variants->empty()) {
        if (expand_button) expand_button->GetGameObject().SetActive(false);
        if (assign_test_button) assign_test_button->GetGameObject().SetActive(true);
    }
    initialized = true;
    return this;
}

void ABTestGroup::ToggleExpanded() {
    entryExpanded = !entryExpanded;
    if (expand_button_image) {
        expand_button_image->SetColor(entryExpanded ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1));
    }
    if (expand_button_text) expand_button_text->SetText(entryExpanded ? "-" : "+");
    if (expanded_group_object) expanded_group_object->SetActive(entryExpanded);
    // Showing or hiding the variants can change the space this row needs, so the layout is rebuilt
    // from the parent, which also holds the neighbouring rows.
    if (engine::Transform* parent = GetGameObject().GetTransform().Parent()) {
        engine::ui::LayoutRebuilder::Rebuild(parent->GetGameObject());
    }
}

void ContentAB::Setup() {
    if (setUp) return;
    setUp = true;
    if (custom_test_assign_button) custom_test_assign_button->onClick += [this] { CustomAssign(); };
    // The event reports only later changes, so a configuration that is already loaded is listed at
    // once. Each later change to STATE_LOADED rebuilds the list.
    if (AppConfig::state() == AppConfig::STATE_LOADED) BuildTestRows();
    configSubscription = AppConfig::OnStateChanged += [this](int state) {
        if (state == AppConfig::STATE_LOADED) BuildTestRows();
    };
}

void ContentAB::OnDestroy() {
    // The handler captures this, so it must be removed before the tab goes away; 0 means there is
    // no subscription.
    if (configSubscription != 0) AppConfig::OnStateChanged -= configSubscription;
    configSubscription = 0;
}

void ContentAB::BuildTestRows() {
    // The list is rebuilt from scratch, so references to the old rows are dropped before those
    // rows are destroyed.
    ab_test_groups.clear();
    DestroyChildren(content.Get());
    for (const std::optional<AppConfigABTest>& test : AppConfig::settings.ab_tests.tests) {
        if (!test) continue;
        engine::GameObject* row = engine::Prefabs::Instantiate(rowTemplate, content ? &content->GetTransform() : nullptr);
        ABTestGroup* group = row ? row->GetComponent<ABTestGroup>() : nullptr;
        // Init returns null for a test without a variant list. Its row stays visible as a label
        // but gets no handler and no place in ab_test_groups.
        if (!group || !group->Init(*test)) continue;
        group->ABTestAssignedEvent += [](const AppConfigABTest& assigned, const AppConfigABTestVariant* variant) {
            if (variant) {
                AssignTest(assigned.test_id, variant->variant_id, variant->parameters);
            } else {
                // A test assigned as a whole is recorded as variant 0 without parameters.
                AssignTest(assigned.test_id, 0, std::nullopt);
            }
        };
        ab_test_groups.emplace_back(group);
    }
}

void ContentAB::Update() {
    // The labels are written only when an id differs from its cached copy, not on every frame;
    // both caches start at 0.
    if (ABTesting::test_id() != cached_current_test) {
        cached_current_test = ABTesting::test_id();
        if (current_test_id_label_text) current_test_id_label_text->SetText(std::to_string(cached_current_test));
    }
    if (ABTesting::variant_id() != cached_current_variant) {
        cached_current_variant = ABTesting::variant_id();
        if (current_variant_id_label_text) current_variant_id_label_text->SetText(std::to_string(cached_current_variant));
    }
    if (custom_test_assign_button && custom_test_input_field && custom_variant_input_field) {
        // This checks only that something was typed. "abc" enables the button too, and
        // CustomAssign then turns it down.
        custom_test_assign_button->SetInteractable(!IsBlank(custom_test_input_field->GetText()) &&
                                                   !IsBlank(custom_variant_input_field->GetText()));
    }
}

void ContentAB::CustomAssign() {
    if (!custom_test_input_field || !custom_variant_input_field) return;
    int test = 0, variant = 0;
    // Both numbers must parse before anything changes; otherwise the fields keep their text for
    // the user to correct.
    if (!engine::text::TryParseInt(custom_test_input_field->GetText(), test) ||
        !engine::text::TryParseInt(custom_variant_input_field->GetText(), variant)) {
        return;
    }
    custom_test_input_field->SetText("");
    custom_variant_input_field->SetText("");
    AssignTest(test, variant, std::nullopt);
}

// Sets the running assignment and its saved copy together. Without parameters the running one gets
// "" and the saved key is deleted, so parameters from an earlier assignment cannot remain beside
// the new ids: after (7, 2, "x"), a call with (8, 0, nullopt) leaves no saved parameters.
void ContentAB::AssignTest(int test, int variant, const std::optional<std::string>& parameters) {
    ABTesting::SetAssignment(test, variant, parameters.value_or(""));
    SavedData::SetInt(ABTesting::KEY_AB_TEST_ID, test);
    SavedData::SetInt(ABTesting::KEY_AB_TEST_VARIANT_ID, variant);
    if (parameters) {
        SavedData::SetString(ABTesting::KEY_AB_TEST_VARIANT_PARAMETERS, *parameters);
    } else {
        SavedData::DeleteKey(ABTesting::KEY_AB_TEST_VARIANT_PARAMETERS);
    }
}

}  // namespace Wrenfield::Utils::Debug::Console
