package com.tarvo2;

import com.velora.engine.Device;
import com.velora.lib.VLAssetsHelp;
import java.util.Arrays;

/** A host activity that loads the library and has Calls.cpp try the seam. */
public final class TarvoII2X {
    /** A character beyond 16 bits, which the VM's own form of UTF-8 would spoil. */
    private static final String WIDE = "\u5251\ud83d\ude00";

    public static void main(String[] libraries) {
        for (String library : libraries) {
            System.load(library);
        }
        VLAssetsHelp.nativeCheckSDCard(true, "/first", "/" + WIDE, 1, 1);

        String failures = tryCalls();
        if (!Device.lines.contains("java: com/tarvo2/TarvoII2X.fail ended with an exception")) {
            failures += "the exception was not logged\n";
        }
        System.out.print(failures.isEmpty() ? "The seam holds.\n" : failures);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    public static String describe(boolean flag, int small, long large, float real, String[] texts, byte[] bytes) {
        return flag + " " + small + " " + large + " " + real + " " + Arrays.toString(texts) + Arrays.toString(bytes);
    }

    public static int countCharacters(String text) {
        return text.codePointCount(0, text.length());
    }

    public static int[] echo(int[] numbers) {
        return numbers;
    }

    public static int fail() {
        throw new IllegalStateException("on purpose");
    }

    public static void showMessage(String first, String second) {
        messageCallBack(first.length() + second.length());
    }

    private static native void messageCallBack(int button);

    private static native String tryCalls();
}
