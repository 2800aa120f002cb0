/*
 * Passes a share button's press on to the GeneralScript instance, or only logs an error when there
 * is none.
 */
#include "services/capture/ShareScreenScript_ZPK.h"

#include "platform/core/Log.h"
#include "services/capture/GeneralScript.h"

namespace ws {

void ShareScreenScript_ZPK::ShareScreenShot() {
    if (GeneralScript* g = GeneralScript::_instance.get())
        g->TakeScreenShot();
    else
        Log::Error("Share: no screenshot service in this scene");
}

}  // namespace ws
