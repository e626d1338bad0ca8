package com.korvanti.tambre;

/**
 * The library run headless inside this JVM, as tambre-headless runs it, with this JVM's host classes
 * answering its host calls. The script runs on a native thread of the library's own. The natives are
 * in the test library libtambre-headless-jni.so, which holds a copy of the library of its own.
 */
public final class Headless {
    static {
        // The activity loads the shipped library, as on a phone; the headless run is the test library's.
        try {
            Class.forName("com.korvanti.tambre.PellowActivity", true, Headless.class.getClassLoader());
        } catch (ClassNotFoundException e) {
            throw new ExceptionInInitializerError(e);
        }
        System.loadLibrary("tambre-headless-jni");
    }

    private static volatile Runnable frameListener;

    private Headless() {}

    /** Told after each frame of a run, on the run's thread, as a host's game thread is after each frame native. */
    public static void setFrameListener(Runnable listener) {
        frameListener = listener;
    }

    /** A line of this JVM's host into the log of the run in progress: its trace has it as "log: LINE". */
    public static native void log(String line);

    /** Runs tambre-headless's options and script (--script FILE); returns the trace lines. */
    public static native String[] run(String[] options);

    /** Asks the SDK class's query by that name ("()I") as the library does; 0 when it is missing or throws. */
    public static native int query(String method);

    /** Makes the library's showApp call with these bytes as the package name. */
    public static native void showApp(byte[] packageName);

    /** The script's host-sound: this host delivers its music callback to the library that runs the script. */
    static void controlSound(int code) {
        controlSoundInRun(code);
    }

    private static native void controlSoundInRun(int code);

    /** Called by the run after each frame. */
    static void frameEnded() {
        Runnable listener = frameListener;
        if (listener != null) listener.run();
    }
}
