package com.pp.sdk;

import com.korvanti.tambre.desktop.HostRecord;

/**
 * An older SDK class: it lacks showApp, getOpenday, getPkgType, IsShowCommAgent and showCommAgent,
 * and has getPkgType only with another signature.
 */
public final class KestPPUtil {
    static final String CLASS = "com/pp/sdk/KestPPUtil";

    private KestPPUtil() {}

    public static void showOrHideAd(int code) {
        HostRecord.call(CLASS, "showOrHideAd", "(I)V", code);
    }

    public static void disableExitDialog(int n) {
        HostRecord.call(CLASS, "disableExitDialog", "(I)V", n);
    }

    /** A long where the library asks for an int: a lookup by "()I" must not find it. */
    public static long getPkgType() {
        HostRecord.call(CLASS, "getPkgType", "()J");
        return 1;
    }

    public static void showPrivcyDlg(int n) {
        HostRecord.call(CLASS, "showPrivcyDlg", "(I)V", n);
    }
}
