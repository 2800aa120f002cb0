#pragma once
#include "platform/core/Behaviour.h"

namespace ws {

// A consent panel that no longer shows once its consent has been given.
class PrivacyPanel_ZPK : public Behaviour {
public:
    void Start() override;
    void VisitWebsite();            // after the grown-ups' check
    void AcceptOurPrivacyPolicy();  // stores the consent; the panel goes at the next start
};

}  // namespace ws
