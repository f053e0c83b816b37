package com.velora.lib;

public final class VLAssetsHelp {
    public static native void nativeCheckSDCard(boolean mounted, String first, String second, int pid, int freeKB);
}
