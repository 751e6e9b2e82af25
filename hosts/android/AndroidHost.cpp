// Entry points of the game library inside the host activity: JNI_OnLoad wires the host's answers
// into the engine's host services, and the activity's native methods hand the host's reports to
// the bridge. Native methods may run on any host thread; they only store or queue.
#include <jni.h>

#include <functional>

#include "JniHelper.h"
#include "game/platform/GameHelperBridge.h"
#include "platform/HostServices.h"

namespace {

void installHostServices() {
    auto* services = ax::HostServices::getInstance();
    services->setNetworkProbe([] {
        bool available = false;
        return JniHelper::callStaticBooleanMethod("checkNetworkState", "()Z", available) &&
               available;
    });
    // The activity asks the player and, when the game must end, calls the native exit method;
    // nothing is answered here.
    services->setExitDialog(
        [](std::function<void(bool)>) { JniHelper::callStaticVoidMethod("gameExit", "()V"); });
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    JniHelper::init(vm, env);
    installHostServices();
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_arcshot_host_HostActivity_setPackageName(JNIEnv* env, jobject,
                                                                         jstring name) {
    if (GameHelperBridge* bridge = GameHelperBridge::getInstance()) {
        bridge->setPackageName(JniHelper::toUtf8(env, name));
    }
}

JNIEXPORT void JNICALL Java_org_arcshot_host_HostActivity_guangGaoJieShu(JNIEnv*, jobject,
                                                                         jint kind) {
    if (GameHelperBridge* bridge = GameHelperBridge::getInstance()) {
        bridge->guangGaoJieShu(kind);
    }
}

JNIEXPORT void JNICALL Java_org_arcshot_host_HostActivity_nativeExit(JNIEnv*, jobject) {
    if (GameHelperBridge* bridge = GameHelperBridge::getInstance()) {
        bridge->endGame();
    }
}

}  // extern "C"
