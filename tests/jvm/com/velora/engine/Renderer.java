package com.velora.engine;

/** The calls that a GL view makes on its render thread. */
public final class Renderer {
    public static native void nativeInit(int width, int height);

    public static native void nativeRender();
}
