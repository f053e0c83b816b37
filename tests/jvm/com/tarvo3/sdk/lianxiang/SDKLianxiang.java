package com.tarvo3.sdk.lianxiang;

/** A channel's wrapper whose login succeeds at once. */
public final class SDKLianxiang {
    public static void login() {
        reqDangleLogin("ticket");
    }

    private static native void reqDangleLogin(String ticket);
}
