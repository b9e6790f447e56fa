package org.kivmj;

// A bridge class under another name (as a deployment setting may choose): its native
// method is bound by registration rather than by the exported symbol name.
public final class OtherNative {
    public static String getGPSLocation() { return "other"; }

    public static native void GPSGetPos(String text);

    public static void firePosition(String text) { GPSGetPos(text); }
}
