package org.arcshot.host;

// Stands in for the host activity: the static methods the game calls and the native methods the
// game implements, with what a test needs to see.
public class HostActivity {
    static volatile boolean network = true;
    static volatile int exitCalls = 0;

    public static boolean checkNetworkState() {
        return network;
    }

    public static void gameExit() {
        exitCalls++;
    }

    public static native void setPackageName(String name);
    public static native void guangGaoJieShu(int kind);
    public static native void nativeExit();
}
