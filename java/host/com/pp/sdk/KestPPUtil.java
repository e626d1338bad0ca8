package com.pp.sdk;

import com.korvanti.tambre.desktop.HostRecord;

/** The desktop stand-in of the SDK class: every method the library may call. */
public final class KestPPUtil {
    static final String CLASS = "com/pp/sdk/KestPPUtil";

    private KestPPUtil() {}

    /** 1001 the lobby opened, 1002 it closed. */
    public static void showOrHideAd(int code) {
        HostRecord.call(CLASS, "showOrHideAd", "(I)V", code);
    }

    public static void showApp(String packageName) {
        HostRecord.call(CLASS, "showApp", "(Ljava/lang/String;)V", packageName);
    }

    public static void disableExitDialog(int n) {
        HostRecord.call(CLASS, "disableExitDialog", "(I)V", n);
    }

    /** The first day (yyyymmdd) the more-apps button may show. */
    public static int getOpenday() {
        return HostRecord.query(CLASS, "getOpenday", "()I");
    }

    public static int getPkgType() {
        return HostRecord.query(CLASS, "getPkgType", "()I");
    }

    /** 1: show the agreement button. */
    public static int IsShowCommAgent() {
        return HostRecord.query(CLASS, "IsShowCommAgent", "()I");
    }

    public static void showCommAgent(int n) {
        HostRecord.call(CLASS, "showCommAgent", "(I)V", n);
    }

    public static void showPrivcyDlg(int n) {
        HostRecord.call(CLASS, "showPrivcyDlg", "(I)V", n);
    }
}
