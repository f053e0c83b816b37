package com.velora.lib;

/** A phone whose key store gives no key: it answers nothing. */
public final class VLKeyStore {
    public static byte[] seal(byte[] plain) {
        return null;
    }

    public static byte[] unseal(byte[] sealed) {
        return null;
    }
}
