package com.tarvo2;

import com.velora.engine.Device;
import com.velora.engine.Renderer;
import com.velora.lib.VLAssetsHelp;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;

/** A host activity that loads the library and has Calls.cpp try the seam. */
public final class TarvoII2X {
    /** A character beyond 16 bits, which the VM's own form of UTF-8 would spoil. */
    private static final String WIDE = "\u5251\ud83d\ude00";
    private static final int WIDTH = 960;
    private static final int HEIGHT = 640;
    private static final int FRAMES = 90;

    /** The arguments: the game's resources, then the libraries to load. */
    public static void main(String[] arguments) throws Exception {
        for (String library : Arrays.copyOfRange(arguments, 1, arguments.length)) {
            System.load(library);
        }
        VLAssetsHelp.nativeCheckSDCard(true, "/first", "/" + WIDE, 1, 1);

        String failures = tryCalls();
        if (!Device.lines.contains("java: com/tarvo2/TarvoII2X.fail ended with an exception")) {
            failures += "the exception was not logged\n";
        }
        if (Device.lines.stream().filter("a line from a native thread"::equals).count() != 200) {
            failures += "the lines of a native thread were not all logged\n";
        }
        failures += startAndDraw(arguments[0]);
        System.out.print(failures.isEmpty() ? "The seam holds.\n" : failures);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    /** Starts the game as the activity does, through its GL view's calls, and draws a few seconds of it. */
    private static String startAndDraw(String resources) throws Exception {
        String data = Files.createTempDirectory("velora").toString();
        VLAssetsHelp.nativeCheckSDCard(true, data, data, 1, 1 << 20);
        Device.nativeSetResourcePath(resources + "/");
        Device.nativeSetWritablePath(data + "/", 1);
        String failures = openSurface(WIDTH, HEIGHT);
        if (!failures.isEmpty()) {
            return failures;
        }
        Renderer.nativeInit(WIDTH, HEIGHT);
        for (int i = 0; i < FRAMES; ++i) {
            Renderer.nativeRender();
        }
        failures = checkFrames(WIDTH, HEIGHT, FRAMES) + trySavedLogin();
        try (var files = Files.walk(Path.of(data))) {
            files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
        return failures;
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

    private static native String openSurface(int width, int height);

    private static native String checkFrames(int width, int height, int frames);

    private static native String trySavedLogin();
}
