package com.korvanti.tambre;

import com.korvanti.tambre.desktop.HostRecord;

/** The desktop stand-in of the app's activity: the static methods the library calls, and its music callback. */
public final class PellowActivity {
    static final String CLASS = "com/korvanti/tambre/PellowActivity";

    static {
        System.loadLibrary("tambre");
    }

    private PellowActivity() {}

    /** Ad notifications: 1 an interstitial, 1001 a game screen was built, 1002 the fish game is left. */
    public static void info(int code) {
        HostRecord.call(CLASS, "info", "(I)V", code);
    }

    /** The back key on the main menu; a phone would ask whether to quit. */
    public static void backButtonClicked() {
        HostRecord.call(CLASS, "backButtonClicked", "()V");
    }

    /** 0 pauses the library's music and effects, anything else resumes them. */
    public static native void ControlSound(int code);
}
