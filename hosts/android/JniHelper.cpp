/*
 * Keeps the VM and a global reference to the host class, and uses them to call static Java methods
 * from whichever thread asks. init() must run first; until then getEnv() gives null and the calls
 * return false. Each call goes through findStatic(), which gets the thread's environment and looks
 * up the method, and clears a Java exception before returning. The string conversions work on code
 * points, going between UTF-16 units and standard UTF-8 without the JNI "UTF" functions.
 */
#include "JniHelper.h"

#include <pthread.h>

#include <mutex>

namespace {

JavaVM* g_vm = nullptr;
jclass g_hostClass = nullptr;
// Holds a non-null value only on threads attached by getEnv(). Pthreads runs the destructor just
// for those, so threads that Java itself started are not detached here.
pthread_key_t g_detachKey;
std::once_flag g_keyOnce;

void detachThread(void*) {
    if (g_vm) {
        g_vm->DetachCurrentThread();
    }
}

// Returns whether an exception was pending. Most JNI functions must not be called while one is, so
// this follows each call that can throw.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return false;
}

// Picks one to four bytes by the size of the code point: 0xE9 needs two and becomes C3 A9.
// Surrogates are not checked here; toUtf8() replaces lone ones first.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i` (advancing it); U+FFFD for anything malformed.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    // Number of continuation bytes. C0 and C1 could only begin overlong forms, so they count as 0
    // and are rejected below, as are stray continuation bytes.
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : 0;
    if (b < 0x80) {
        return b;
    }
    if (extra == 0 || (b >= 0xF5)) {
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: E2 82 AC starts as 2, then becomes 0x82 and finally
    // 0x20AC.
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as the start of a new
        // sequence and a valid character after a broken one survives.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects values written with more bytes than they need, values beyond Unicode's range and
    // encoded surrogates.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0xFFFD;
    }
    return cp;
}

}  // namespace

void JniHelper::init(JavaVM* vm, JNIEnv* env, const char* hostClass) {
    g_vm = vm;
    // The key is made once per process even if init() runs again, while the class reference is
    // replaced.
    std::call_once(g_keyOnce, [] { pthread_key_create(&g_detachKey, detachThread); });
    if (g_hostClass) {
        env->DeleteGlobalRef(g_hostClass);
        g_hostClass = nullptr;
    }
    jclass local = env->FindClass(hostClass);
    if (clearException(env) || !local) {
        return;
    }
    // The local reference ends with the native call that made it; only a global one stays valid
    // later and on other threads.
    g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm;
}

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    // A thread we attached is detached again when it ends.
    pthread_setspecific(g_detachKey, env);
    return env;
}

bool JniHelper::findStatic(JNIEnv*& env, const char* method, const char* signature, jmethodID& id) {
    env = getEnv();
    if (!env || !g_hostClass) {
        return false;
    }
    id = env->GetStaticMethodID(g_hostClass, method, signature);
    if (clearException(env) || !id) {
        return false;
    }
    return true;
}

// `result` is written only on success, so the caller's initial value stands after a failure.
bool JniHelper::callStaticBooleanMethod(const char* method, const char* signature, bool& result) {
    JNIEnv* env = nullptr;
    jmethodID id = nullptr;
    if (!findStatic(env, method, signature, id)) {
        return false;
    }
    jboolean answer = env->CallStaticBooleanMethod(g_hostClass, id);
    if (clearException(env)) {
        return false;
    }
    result = answer == JNI_TRUE;
    return true;
}

bool JniHelper::callStaticVoidMethod(const char* method, const char* signature) {
    JNIEnv* env = nullptr;
    jmethodID id = nullptr;
    if (!findStatic(env, method, signature, id)) {
        return false;
    }
    env->CallStaticVoidMethod(g_hostClass, id);
    return !clearException(env);
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text) {
        return out;
    }
    jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearException(env);
        return out;
    }
    for (jsize i = 0; i < length; ++i) {
        uint32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra increment skips the second unit.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

jstring JniHelper::fromUtf8(JNIEnv* env, const std::string& text) {
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Splits the other way: 0x1F600 leaves 0xF600, whose upper bits give D83D and lower
            // ten bits DE00.
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return result;
}
