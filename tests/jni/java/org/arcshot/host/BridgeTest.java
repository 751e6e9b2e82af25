package org.arcshot.host;

import java.util.concurrent.CountDownLatch;

// Drives the game library from a real JVM: host reports come from a second Java thread while this
// (the game's main) thread runs frames. Exits non-zero on the first failed check.
public class BridgeTest {
    // Test hooks of the library (JniTestSupport.cpp).
    static native void nativeStart();
    static native int nativeFrame();  // runs one frame, returns the events delivered in it
    static native int nativeTotalEvents();
    static native boolean nativeCheckNetwork();
    static native void nativeRequestExit();
    static native boolean nativeIsEnded();
    static native String nativeSearchPath();
    static native void nativeUseHostClass(String name);

    static int failures = 0;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) {
            failures++;
        }
    }

    static void runOnHostThread(Runnable r) throws InterruptedException {
        Thread t = new Thread(r, "host");
        t.start();
        t.join();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("arcshot_jni_test");
        nativeStart();

        runOnHostThread(() -> HostActivity.setPackageName("org.example.g\u00e4me\uD83D\uDE00"));
        check(nativeSearchPath().equals(
                  "/data/data/org.example.g\u00e4me\uD83D\uDE00/files/_zx_res/"),
              "package name arrives as UTF-8 and makes the search path: " + nativeSearchPath());

        runOnHostThread(() -> {
            HostActivity.guangGaoJieShu(2);
            HostActivity.guangGaoJieShu(1);
            HostActivity.guangGaoJieShu(3);
            HostActivity.guangGaoJieShu(2);
        });
        check(nativeTotalEvents() == 0, "nothing is delivered off the main thread");
        check(nativeFrame() == 2, "two finished video adverts give two events in one frame");
        check(nativeFrame() == 0, "and nothing in the next");

        // Reports racing with the frames: every one arrives exactly once.
        final int reports = 20000;
        CountDownLatch done = new CountDownLatch(1);
        Thread host = new Thread(() -> {
            for (int i = 0; i < reports; i++) {
                HostActivity.guangGaoJieShu(i % 2 == 0 ? 2 : 1);
            }
            done.countDown();
        }, "host-burst");
        int before = nativeTotalEvents();
        host.start();
        while (done.getCount() > 0) {
            nativeFrame();
        }
        host.join();
        nativeFrame();
        check(nativeTotalEvents() - before == reports / 2,
              "concurrent reports all delivered: " + (nativeTotalEvents() - before));

        HostActivity.network = true;
        check(nativeCheckNetwork(), "network state from the host (on)");
        HostActivity.network = false;
        final boolean[] fromThread = {true};
        runOnHostThread(() -> fromThread[0] = nativeCheckNetwork());
        check(!fromThread[0], "network state asked from an attached thread (off)");

        nativeRequestExit();
        check(HostActivity.exitCalls == 1, "exit runs the host's exit procedure");
        nativeFrame();
        check(!nativeIsEnded(), "the host decides: the game goes on until told to end");

        nativeUseHostClass("org/arcshot/host/BareHost");
        check(!nativeCheckNetwork(), "a host without checkNetworkState answers false");
        nativeRequestExit();
        check(HostActivity.exitCalls == 1, "a host without gameExit is not called");
        nativeUseHostClass("org/arcshot/host/HostActivity");

        runOnHostThread(HostActivity::nativeExit);
        check(!nativeIsEnded(), "the end is taken on the main thread");
        nativeFrame();
        check(nativeIsEnded(), "the native exit ends the frame loop");

        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
