package org.kivmj;

// A host bridge class with none of the expected static methods; one name exists with
// another signature, which must count as missing.
public final class BareNative {
    public static int getGPSLocation() { return 0; }
}
