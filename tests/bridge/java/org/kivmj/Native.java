package org.kivmj;

// The test's stand-in for the host's bridge class: every static method records its
// name and arguments; the fire* helpers call the native callbacks as a host would.
public final class Native {
    private static final StringBuilder calls = new StringBuilder();

    private static void record(String call) {
        synchronized (calls) {
            calls.append(call).append('\n');
        }
    }

    // The recorded calls, one per line, and a fresh record.
    public static String takeCalls() {
        synchronized (calls) {
            String out = calls.toString();
            calls.setLength(0);
            return out;
        }
    }

    public static void LoginWX(String a, String b) { record("LoginWX(" + a + "," + b + ")"); }
    public static void ShareImageWX(String path, int scene) { record("ShareImageWX(" + path + "," + scene + ")"); }
    public static void ShareTextWX(String text, int scene) { record("ShareTextWX(" + text + "," + scene + ")"); }
    public static void ShareUrlWX(String url, String title, String description, int scene) {
        record("ShareUrlWX(" + url + "," + title + "," + description + "," + scene + ")");
    }
    public static void showWebView(String url) { record("showWebView(" + url + ")"); }
    public static void versionUpdate(String a, String b, int x, int y) {
        record("versionUpdate(" + a + "," + b + "," + x + "," + y + ")");
    }
    public static void startSoundRecord(String name) { record("startSoundRecord(" + name + ")"); }
    public static String stopSoundRecord() { record("stopSoundRecord()"); return "/data/rec/1700000000.arm"; }
    public static void startWeiXinPay(String order) { record("startWeiXinPay(" + order + ")"); }
    public static void startHuiPay(String order) { record("startHuiPay(" + order + ")"); }
    public static String startGPS() { record("startGPS()"); return "started"; }
    public static String getGPSLocation() { record("getGPSLocation()"); return "30.59,114.30 \u6b66\u6c49 \ud83d\udccd"; }

    // The host loads the native library from its own class, so that the library's
    // native methods are bound for this class's loader.
    public static void loadLibrary(String path) { System.load(path); }

    public static native void WxLoginGetAccessToken(String text);
    public static native void WxLoginGetFailToken(String text);
    public static native void WxPayResp(String text);
    public static native void HuiPayResp(String text);
    public static native void GPSGetPos(String text);

    // A text outside ASCII, with a character beyond the basic plane.
    public static final String SAMPLE = "\u5fae\u4fe1\u767b\u5f55 \ud83d\ude00 ok";

    public static void fireAll(String text) {
        WxLoginGetAccessToken(text);
        WxLoginGetFailToken(text);
        WxPayResp(text);
        HuiPayResp(text);
        GPSGetPos(text);
    }

    public static void fireSample() { fireAll(SAMPLE); }

    // Calls WxPayResp from a thread of its own, as a payment SDK would.
    public static void firePayFromThread(final String text) throws InterruptedException {
        Thread t = new Thread(new Runnable() {
            public void run() { WxPayResp(text); }
        });
        t.start();
        t.join();
    }
}
