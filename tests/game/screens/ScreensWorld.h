#pragma once
// The flow's world with a headless renderer (captures read real frames) and the platform's
// share sheet, gallery, permission and toast doubles in place.
#include <memory>

#include "game/flow/FlowWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/GallerySaver.h"
#include "platform/services/Permission.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"

namespace ws::test {

struct ScreensWorld {
    // The renderer outlives the world, so textures of its objects are freed while it lives.
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(RendererConfig{});
    std::unique_ptr<FlowWorld> flow = std::make_unique<FlowWorld>();
    RecordingShareSheet share;
    RecordingGallerySaver gallery;
    ScriptedPermission permission;
    RecordingToast toasts;

    ScreensWorld() {
        flow->engine().AddSystem(renderer.get());
        flow->RegisterFlowScenes();
        ShareSheet::SetCurrent(&share);
        GallerySaver::SetCurrent(&gallery);
        Permission::SetCurrent(&permission);
        Toast::SetCurrent(&toasts);
    }
    ~ScreensWorld() {
        flow.reset();
        ShareSheet::SetCurrent(nullptr);
        GallerySaver::SetCurrent(nullptr);
        Permission::SetCurrent(nullptr);
        Toast::SetCurrent(nullptr);
    }

    // The final screen with the working scene's character carried in.
    void OpenFinal() {
        flow->Load("3.WorkingScene");
        flow->FinishSalon();
        flow->Load("5.FinalScene");
        flow->world.Frames(1);
    }
    void Seconds(float s) { flow->world.Seconds(s); }
    void Frames(int n) { flow->world.Frames(n); }
    bool Tap(const std::string& op, int arg = -1) { return flow->Tap(op, arg); }
};

}  // namespace ws::test
