package com.tarvo3.sdk.vivo;

/** A channel's wrapper whose login succeeds at once. */
public final class SDKVivo {
    public static void login() {
        reqDangleLogin("Ann", "id", "a\"b");
    }

    private static native void reqDangleLogin(String name, String account, String token);
}
