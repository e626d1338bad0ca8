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

    /**
     * What {@link #frame} did. DRAWN: the pixels hold the frame; only the rectangle {@link #changed}
     * gives was drawn (the rest holds what the last frame left there), so only it needs uploading.
     * UNCHANGED: nothing changed, the pixels are as the last frame left them: upload nothing.
     * ENDED: the library has ended; stop calling frame. NOT_STARTED: no library runs (start failed,
     * or stop came). The others: the game took the frame's time but left the pixels as they were,
     * because there were none (null, not a direct or a read-only buffer), the size has no pixels or
     * is larger than 16384 a side, the buffer is smaller than width x height x 4 bytes, or the
     * renderer failed (logged).
     */
    public static final int FRAME_DRAWN = 0, FRAME_ENDED = 1, FRAME_NOT_STARTED = 2, FRAME_NO_PIXELS = 3,
            FRAME_BAD_SIZE = 4, FRAME_SMALL_BUFFER = 5, FRAME_DRAW_FAILED = 6, FRAME_UNCHANGED = 7;

    /** Told once when the library has ended. */
    public interface EndListener {
        void ended();
    }

    /** Told each line of the library's log. */
    public interface LogListener {
        void logged(String line);
    }

    private static volatile EndListener endListener;
    private static volatile LogListener logListener;

    static {
        System.loadLibrary("tambre");
    }

    private TambreNative() {}

    public static void setEndListener(EndListener listener) {
        endListener = listener;
    }

    /**
     * Every line of the library's log goes to the listener, on the thread that logged it (the game
     * thread, or a worker of the library's), instead of the system's log (Android's log, or standard
     * error); null sends it back there. Any thread, at any time.
     */
    public static void setLogListener(LogListener listener) {
        logListener = listener;
        logToListener(listener != null);
    }

    /**
     * Starts the library: the packaged assets (the app's package, getApplicationInfo().sourceDir, a
     * zip file or a folder) and the folder of the assets inside it ("assets/", or a zip stored there
     * such as "assets/tambre-assets.zip", read in place; "" for its root), the writable folder (the
     * app's files folder), the frame size in pixels. False, with a log line naming the cause, when
     * it runs already or cannot start: the assets cannot be read there (the line names what it looked
     * for) or hold no manifest or main menu, a path holds a NUL, the writable folder cannot hold the
     * saved data, or the size has no pixels or is larger than 16384 a side.
     */
    public static native boolean start(String assets, String inside, String writable, int width, int height);

    /**
     * One frame: seconds since the last one (NaN, infinite or negative count as 0, more than 0.1 as
     * 0.1), drawn into pixels (a direct buffer of width x height x 4 bytes R, G, B, A, as
     * Bitmap.copyPixelsFromBuffer takes them). One of the FRAME_ codes. The same buffer frame after
     * frame is drawn only where the picture changed; another buffer is drawn whole.
     */
    public static native int frame(double seconds, ByteBuffer pixels, int width, int height);

    /**
     * The same into ints 0xAARRGGBB (Bitmap.setPixels, BufferedImage.TYPE_INT_ARGB), rows top first.
     * Into the same array frame after frame only the changed rows are written; another array gets
     * them all.
     */
    public static native int frame(double seconds, int[] pixels, int width, int height);

    /**
     * The same frame drawn with OpenGL ES 2 into the context current on this thread, width x height
     * pixels of the framebuffer bound now: GLSurfaceView.Renderer.onDrawFrame. One of the FRAME_
     * codes.
     */
    public static native int drawFrame(double seconds, int width, int height);

    /**
     * The GL context is new (GLSurfaceView.Renderer.onSurfaceCreated, every time): what the library
     * kept in an old one is made again in this one.
     */
    public static native void surfaceCreated();

    /**
     * The rectangle the last DRAWN frame of this thread drew, as x, y, width, height (pixels, origin
     * top-left) in rect[0..3]: what a host uploads (glTexSubImage2D of its rows, Bitmap.setPixels of
     * the rectangle, a dirty region of a window).
     */
    public static native void changed(int[] rect);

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

    /** From the next start, the promotion server's base address (null: the one built in). */
    public static native void server(String base);

    /**
     * From the next start, for a reproducible run (checks, recordings): the wall clock fixed at
     * YYYY-MM-DDTHH:MM:SS. Null: the real clock.
     */
    public static native void reproducible(String clock);

    private static native void logToListener(boolean on);

    /** Called by the library, on the thread that logged the line. */
    private static void logged(String line) {
        LogListener listener = logListener;
        if (listener != null) listener.logged(line);
    }

    /** Called by the library, on the game thread. */
    private static void ended() {
        EndListener listener = endListener;
        if (listener != null) listener.ended();
    }
}
