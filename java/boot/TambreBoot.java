import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Starts the JNI check with the host's classes in a class loader of their own, as an app's classes
 * are on a phone: the system class loader cannot see them, so the library finds them only through
 * the loader it keeps from JNI_OnLoad.
 * usage: java -cp BOOT_DIR TambreBoot HOST_CLASSES_DIR CHECK_ARGS...
 */
public final class TambreBoot {
    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: TambreBoot HOST_CLASSES_DIR CHECK_ARGS...");
            System.exit(2);
        }
        URL classes = Path.of(args[0]).toUri().toURL();
        int status;
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Method run = loader.loadClass("com.korvanti.tambre.check.JniCheck").getMethod("run", String[].class);
            status = (Integer) run.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
        }
        System.exit(status);
    }
}
