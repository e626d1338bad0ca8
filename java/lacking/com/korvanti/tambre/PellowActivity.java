package com.korvanti.tambre;

import com.korvanti.tambre.desktop.HostRecord;

/** An older activity: no back-key handler, so the library ends itself on the menu's back key. */
public final class PellowActivity {
    static final String CLASS = "com/korvanti/tambre/PellowActivity";

    static {
        System.loadLibrary("tambre");
    }

    private PellowActivity() {}

    public static void info(int code) {
        HostRecord.call(CLASS, "info", "(I)V", code);
    }

    /** Takes an argument the library does not pass: a lookup by "()V" must not find it. */
    public static void backButtonClicked(long unused) {
        HostRecord.call(CLASS, "backButtonClicked", "(J)V", unused);
    }

    public static native void ControlSound(int code);
}
