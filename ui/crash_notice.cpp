/*
 * Checks every frame until the gameplay controller exists and has finished initialising, then asks
 * for the crash message once and destroys its own object whether or not the message opened.
 */
#include "ui/crash_notice.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "framework/init_framework.h"
#include "gameplay/gameplay_controller.h"
#include "ui/modals/message_modal.h"

namespace UI {

void CrashNotice::OnFrame() {
    if (!Gameplay::GameplayController::IsInstanced()) return;
    if (!Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance())) return;
    if (Modals::MessageModal::Show(messageId)) engine::Log::Info("Crash notice: the player was told of the last crash");
    engine::Current().Destroy(&Owner());
}

}  // namespace UI
