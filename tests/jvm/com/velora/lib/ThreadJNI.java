package com.velora.lib;

/** Runs each task on a thread of its own, and waits for it. */
public final class ThreadJNI {
    public static int executeTask(long address, String name, boolean deleteAfterRun, int priority) throws Exception {
        Thread thread = new Thread(() -> nativeRun(address, name, deleteAfterRun, false));
        thread.start();
        thread.join();
        return 1;
    }

    private static native void nativeRun(long address, String name, boolean deleteAfterRun, boolean cancelled);
}
