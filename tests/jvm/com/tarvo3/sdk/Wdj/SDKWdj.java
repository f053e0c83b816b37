package com.tarvo3.sdk.Wdj;

/** A channel's wrapper whose login succeeds at once. */
public final class SDKWdj {
    public static void loginWdjSDK() {
        reqWdjLogin("ann", "abc");
    }

    private static native void reqWdjLogin(String account, String token);
}
