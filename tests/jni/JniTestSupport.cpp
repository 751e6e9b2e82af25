// Test hooks compiled into the bridge's test library: run frames of the engine on the JVM's main
// thread and count the host events they deliver.
#include <jni.h>

#include <atomic>

#include "JniHelper.h"
#include "game/platform/GameHelper.h"
#include "game/platform/GameHelperBridge.h"
#include "scene/Director.h"
#include "scene/EventDispatcher.h"

namespace {

// Counts deliveries since the library was loaded and is never reset, so a caller that wants one
// frame's share has to take a difference.
std::atomic<int> g_events{0};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_arcshot_host_BridgeTest_nativeStart(JNIEnv*, jclass) {
    // Call this once per process: each call adds another listener, and one event would then count
    // twice.
    ax::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GameHelperBridge::kVideoAdvertEvent, [](ax::EventCustom*) { ++g_events; });
}

JNIEXPORT jint JNICALL Java_org_arcshot_host_BridgeTest_nativeFrame(JNIEnv*, jclass) {
    // Read before the pump, so events delivered by either the pump or the main loop count: with 3
    // so far and 2 arriving, this returns 2 and the total becomes 5.
    int before = g_events;
    // What every listening screen does once per frame.
    GameHelperBridge::getInstance()->pumpHostEvents();
    ax::Director::getInstance()->mainLoop(1.0f / 60);
    return g_events - before;
}

// Runs no frame, so a total that grew between two nativeFrame calls reveals events delivered
// outside them.
JNIEXPORT jint JNICALL Java_org_arcshot_host_BridgeTest_nativeTotalEvents(JNIEnv*, jclass) {
    return g_events;
}

JNIEXPORT jboolean JNICALL Java_org_arcshot_host_BridgeTest_nativeCheckNetwork(JNIEnv*, jclass) {
    return GameHelper::getInstance()->checkNetworkState() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_arcshot_host_BridgeTest_nativeRequestExit(JNIEnv*, jclass) {
    GameHelperBridge::getInstance()->exit();
}

JNIEXPORT jboolean JNICALL Java_org_arcshot_host_BridgeTest_nativeIsEnded(JNIEnv*, jclass) {
    return ax::Director::getInstance()->isEnded() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_arcshot_host_BridgeTest_nativeSearchPath(JNIEnv* env, jclass) {
    return JniHelper::fromUtf8(env, GameHelperBridge::getInstance()->getAndroidSerachPath());
}

JNIEXPORT void JNICALL Java_org_arcshot_host_BridgeTest_nativeUseHostClass(JNIEnv* env, jclass,
                                                                           jstring name) {
    // Reuses the Java VM the helper already holds and changes the class name; the converted string
    // lives only until init returns.
    JniHelper::init(JniHelper::getJavaVM(), env, JniHelper::toUtf8(env, name).c_str());
}

}  // extern "C"
