#include "scenes/MainMenuDialogs.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/FlowBuild.h"
#include "ui/CrossHandleObj.h"
#include "ui/MainMenuButtons_ZPK.h"
#include "ui/MainObj.h"
#include "ui/PopupHandler_ZPK.h"
#include "ui/PrivacyPanel_ZPK.h"

namespace ws {

namespace {

using namespace flowbuild;

constexpr Vec2 kLeftBtn{-180, -300}, kRightBtn{180, -300};
constexpr Vec2 kBtnSize{280, 150};

// A full-screen popup: a dimmed backdrop that takes every touch, the card, a title and the
// grown-up text. `rateCard` keeps the text above the card's stars.
GameObject* Popup(const char* name, Transform* parent, const char* art, const char* title, const char* body,
                  bool rateCard = false) {
    RectTransform* root = UiObject(name, parent);
    root->Stretch();
    RectTransform* dimRect = UiObject("Dim", root);
    dimRect->Stretch();
    auto* dim = dimRect->gameObject()->AddComponent<Image>();
    dim->color = {0.16f, 0.08f, 0.2f, 0.55f};
    dim->raycastTarget = true;
    UiImage("Card", root, art, {0, 0}, {900, 900})->raycastTarget = true;
    UiText("Title", root, title, {0, rateCard ? 235.0f : 215.0f}, {760, 80}, 60);
    UiText("Body", root, body, rateCard ? Vec2{0, 120} : Vec2{0, 20}, {760, rateCard ? 130.0f : 280.0f}, 40);
    return root->gameObject();
}

Button* Btn(const char* name, GameObject* popup, const char* art, Vec2 pos) {
    return UiButton(name, popup->transform(), art, pos, kBtnSize);
}

// The panel's own close, ready to pop in again: hides the panel and `holder`.
CrossHandleObj* Closer(GameObject* popup, GameObject* holder) {
    auto* c = popup->AddComponent<CrossHandleObj>();
    c->MainPanel = holder;
    return c;
}

constexpr const char* kRateTitle = "Enjoying Whisker Salon?";
constexpr const char* kRateBody = "Grown-ups, a few stars in the store help us make more games for children.";

// A rate-us card. "Later" closes it; "rate now" asks for the rating and closes it too (the
// grown-ups' check stands over the menu by then). With a holder, closing puts the holder away
// as well, ready to pop in again; `buttons` adds the dialogs' own ClosePanel to "Later".
// "Later" comes first, so a tap by the close's name finds it before the rate button.
GameObject* RateCard(const char* name, Transform* parent, GameObject* holder, const char* rateOp,
                     std::function<void()> rate, MainMenuButtons_ZPK* buttons = nullptr) {
    GameObject* card = Popup(name, parent, "art/menu/panel_rate_us.png", kRateTitle, kRateBody, true);
    CrossHandleObj* closer = Closer(card, holder ? holder : card);
    const char* closeOp = holder ? "CrossHandleObj.CrossBtn_Click" : "CrossHandleObj.Cross22Btn_Click";
    auto close = [closer, holder] { holder ? closer->CrossBtn_Click() : closer->Cross22Btn_Click(); };
    Button* later = Btn("LaterBtn", card, "art/menu/btn_later.png", kLeftBtn);
    if (buttons) later->Bind("MainMenuButtons_ZPK.ClosePanel", [buttons] { buttons->ClosePanel(); });
    later->Bind(closeOp, close);
    Button* now = Btn("RateNowBtn", card, "art/menu/btn_rate_now.png", kRightBtn);
    now->Bind(rateOp, std::move(rate));
    now->Bind(closeOp, close);
    card->SetActive(false);
    return card;
}

}  // namespace

void AddMainMenuDialogs(RectTransform* canvas, MainObj* menu, MainMenuButtons_ZPK* buttons,
                        PopupHandler_ZPK* prompt) {
    // The every-third-start prompt lies over the menu on its own, not in the popup holder.
    prompt->rateUsPopUp =
        RateCard("RateUsPopUp", canvas, nullptr, "PopupHandler_ZPK.RateUs", [prompt] { prompt->RateUs(); });

    RectTransform* holder = UiObject("MainPanel", canvas);
    holder->Stretch();
    GameObject* panel = holder->gameObject();
    menu->MainPanel = panel;
    buttons->Main_Panel = panel;

    GameObject* consent = Popup("PrivacyPolicy", holder, "art/menu/panel_consent.png", "Hello, grown-ups!",
                                "Whisker Salon is made for children. It keeps no personal data and shows no "
                                "personalised ads. Tap the tick to agree, or read our privacy policy first.");
    Btn("VisitBtn", consent, "art/menu/btn_visit.png", kLeftBtn)
        ->Bind("MainObj.VisitSite_Click", [menu] { menu->VisitSite_Click(); });
    Btn("AcceptBtn", consent, "art/menu/btn_yes.png", kRightBtn)
        ->Bind("MainObj.Accept_Click", [menu] { menu->Accept_Click(); });
    menu->PrivacyPolicy = consent;

    menu->RateUSPop =
        RateCard("RateUSPop", holder, panel, "PopupHandler_ZPK.RateUs", [prompt] { prompt->RateUs(); });

    // The back key's panels: closing them also puts the holder away, so no dim stays behind.
    buttons->RateUs = RateCard("RateUs", holder, panel, "MainMenuButtons_ZPK.RateUsLink",
                               [buttons] { buttons->RateUsLink(); }, buttons);

    GameObject* exit = Popup("ExistPanel", holder, "art/menu/panel_exit.png", "Leave the salon?",
                             "The animals will wait for you. See you soon!");
    CrossHandleObj* exitClose = Closer(exit, panel);
    Btn("YesBtn", exit, "art/menu/btn_yes.png", kRightBtn)
        ->Bind("MainMenuButtons_ZPK.ExitApplication", [buttons] { buttons->ExitApplication(); });
    Button* no = Btn("NoBtn", exit, "art/menu/btn_no.png", kLeftBtn);
    no->Bind("MainMenuButtons_ZPK.ClosePanel", [buttons] { buttons->ClosePanel(); });
    no->Bind("CrossHandleObj.CrossBtn_Click", [exitClose] { exitClose->CrossBtn_Click(); });
    exit->SetActive(false);
    buttons->ExistPanel = exit;

    // The data notice, over everything at the first start, until its tick has been tapped.
    GameObject* notice = Popup("GDPRPanel", canvas, "art/menu/panel_gdpr.png", "About your data",
                               "Progress stays on this device. The game collects no personal data, and any "
                               "ads are not personalised. Tap the tick to go on.");
    auto* privacy = notice->AddComponent<PrivacyPanel_ZPK>();
    Btn("VisitBtn", notice, "art/menu/btn_visit.png", kLeftBtn)
        ->Bind("PrivacyPanel_ZPK.VisitWebsite", [privacy] { privacy->VisitWebsite(); });
    Button* ok = Btn("AcceptBtn", notice, "art/menu/btn_yes.png", kRightBtn);
    ok->Bind("PrivacyPanel_ZPK.AcceptOurPrivacyPolicy", [privacy] { privacy->AcceptOurPrivacyPolicy(); });
    ok->Bind("MainMenuButtons_ZPK.CloseGDPRPanel", [buttons] { buttons->CloseGDPRPanel(); });
    buttons->GDPRPanel = notice;
}

}  // namespace ws
