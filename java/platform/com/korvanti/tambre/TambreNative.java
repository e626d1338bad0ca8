package com.korvanti.tambre;

import java.nio.ByteBuffer;

/**
 * The natives a host drives the game through (registered by libtambre.so's JNI_OnLoad), as an
 * Android activity and its GLSurfaceView.Renderer would call them:
 * <ul>
 *   <li>the game thread (the renderer's): {@link #start}, {@link #frame}, {@link #stop};
 *   <li>any thread (the UI thread's input and life cycle): {@link #touch}, {@link #key}, {@link #pause},
 *       {@link #resume}. Touches and keys are queued and delivered at the start of the next frame,
 *       in order; pause and resume wait for a running frame to finish;
 *   <li>the audio thread (an AudioTrack's writer, an AAudio callback): {@link #audio}, which never
 *       waits on the game thread. The library opens no audio device of its own.
 * </ul>
 * The library's end (the menu's back key when the activity has no backButtonClicked) reaches the
 * {@link EndListener}, on the game thread: post the activity's finish() to the UI thread.
 */
public final class TambreNative {
    /** Touch actions, as MotionEvent's. */
    public static final int ACTION_DOWN = 0, ACTION_UP = 1, ACTION_MOVE = 2, ACTION_CANCEL = 3,
            ACTION_POINTER_DOWN = 5, ACTION_POINTER_UP = 6;
    /** Key actions and the back key's code, as KeyEvent's. */
    public static final int KEY_DOWN = 0, KEY_UP = 1, KEYCODE_BACK = 4;

    /** Told once when the library has ended. */
    public interface EndListener {
        void ended();
    }

    private static volatile EndListener endListener;

    static {
        System.loadLibrary("tambre");
    }

    private TambreNative() {}

    public static void setEndListener(EndListener listener) {
        endListener = listener;
    }

    /**
     * Starts the library: the packaged assets (a folder, or a zip file such as the app's package),
     * the writable folder (the app's files folder), the frame size in pixels. False when it cannot
     * start (the reason is logged) or runs already.
     */
    public static native boolean start(String assets, String writable, int width, int height);

    /**
     * One frame: seconds since the last one, drawn into pixels (a direct buffer of width x height x 4
     * bytes R, G, B, A, as Bitmap.copyPixelsFromBuffer takes them). False once the library has ended.
     */
    public static native boolean frame(double seconds, ByteBuffer pixels, int width, int height);

    /** The same into ints 0xAARRGGBB (Bitmap.setPixels, BufferedImage.TYPE_INT_ARGB), rows top first. */
    public static native boolean frame(double seconds, int[] pixels, int width, int height);

    /** A touch phase of a pointer at (x, y) frame pixels, origin top-left. */
    public static native void touch(int action, int pointer, float x, float y);

    /** A key phase; only the back key does anything. */
    public static native void key(int action, int code);

    /** The app goes to the background (onPause); the saved data is written. */
    public static native void pause();

    /** The app comes back (onResume). */
    public static native void resume();

    /**
     * The sound mix: the whole array filled with interleaved 16-bit samples, pcm.length / channels
     * frames of channels (1 or 2) at rate frames a second (44100, 48000: what the output device
     * takes). Silence while nothing plays, before start and after stop. Returns the frames written.
     */
    public static native int audio(short[] pcm, int rate, int channels);

    /** The same into a direct buffer, native byte order (AudioTrack.write(ByteBuffer, ...)). */
    public static native int audio(ByteBuffer pcm, int rate, int channels);

    /** Releases everything; a later start begins afresh. */
    public static native void stop();

    /** The next start writes the library's trace lines to this file (null: nowhere), for diagnosis. */
    public static native void trace(String file);

    /**
     * From the next start, for a reproducible run (checks, recordings): the wall clock fixed at
     * YYYY-MM-DDTHH:MM:SS, and the promotion server's address. Nulls: the real clock, the built-in address.
     */
    public static native void reproducible(String clock, String server);

    /** Called by the library, on the game thread. */
    private static void ended() {
        EndListener listener = endListener;
        if (listener != null) listener.ended();
    }
}
