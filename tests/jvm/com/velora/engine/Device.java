package com.velora.engine;

import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

public final class Device {
    public static final List<String> lines = new CopyOnWriteArrayList<>();

    public static void log(String line, int level) {
        lines.add(line);
    }

    public static native void nativeSetResourcePath(String path);

    public static native void nativeSetWritablePath(String path, int code);
}
