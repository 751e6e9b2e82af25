#pragma once

#include <jni.h>

#include <string>

// The small JNI toolkit of the Android host: the JavaVM kept from JNI_OnLoad, an environment for
// whichever thread calls (attached on first use, detached when the thread ends) and static method
// calls on the host activity class.
class JniHelper {
public:
    // Where the host activity lives; the native methods are registered under this name too.
    static constexpr const char* kHostClass = "org/arcshot/host/HostActivity";

    // From JNI_OnLoad, on a thread whose class loader sees the app's classes: keeps the VM and a
    // global reference to the host class (threads attached later could not find it by name).
    static void init(JavaVM* vm, JNIEnv* env, const char* hostClass = kHostClass);
    static JavaVM* getJavaVM();
    // Null when no VM is known or the thread cannot be attached.
    static JNIEnv* getEnv();

    // Static methods of the host class. False when the class or method cannot be found or the
    // call threw; any Java exception is cleared, never left pending for the next JNI call.
    static bool callStaticBooleanMethod(const char* method, const char* signature, bool& result);
    static bool callStaticVoidMethod(const char* method, const char* signature);

    // A Java string as standard UTF-8 (the JNI "UTF" accessors give modified UTF-8, which
    // differs for NUL and characters outside the basic plane).
    static std::string toUtf8(JNIEnv* env, jstring text);
    // The reverse; invalid bytes become U+FFFD. Null when the string cannot be made.
    static jstring fromUtf8(JNIEnv* env, const std::string& text);

private:
    static bool findStatic(JNIEnv*& env, const char* method, const char* signature, jmethodID& id);
};
