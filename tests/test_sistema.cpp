// Where the systems differ: Tamberlo's folder when none is named, names beyond ASCII in every
// path, from the command line's arguments to the files written, and files made safe on disk
// together.
#include "ayudantes.h"
#include "disco.h"
#include "sistema.h"

#include <gtest/gtest.h>

using namespace pontavia;
using namespace pontavia::prueba;

// Without PONTAVIA_KTEMP, Tamberlo's folder is \KTEMP at the root of the current drive.
TEST(Sistema, CarpetaDeTamberloEnLaRaizDeLaUnidad) {
#ifdef _WIN32
    CarpetaTemporal tmp; // on the Wine prefix's own drive C:, not on the machine's root
    const auto antes = fs::current_path();
    fs::current_path(tmp.ruta());
    const fs::path esperada = tmp.ruta().root_path() / "KTEMP";
    const fs::path carpeta = carpetaKTEMP();
    fs::current_path(antes);
    EXPECT_EQ(carpeta, esperada);
    EXPECT_TRUE(carpeta.has_root_name()) << carpeta;
#else
    EXPECT_EQ(sistema::carpetaKTEMPPredeterminada(), fs::path("/KTEMP"));
#endif
}

// A school's folder as a secretary names it, and Tamberlo's with an ñ too: both runs, from the
// command line, read and write there (the window's side is with the window's tests).
TEST(Sistema, RutasConEspaciosYEnes) {
    const CarpetasConEspaciosYEnes carpetas;
    const fs::path& datos = carpetas.datos();
    const fs::path& ktemp = carpetas.ktemp();

    auto r = ejecutarCLI({"exportar", (datos / "centro.xml").string()});
    EXPECT_EQ(r.codigo, 0) << r.errores;
    EXPECT_NE(r.salida.find("Informe completo en " + ktemp.string()), std::string::npos)
        << r.salida;
    EXPECT_EQ(tablasEn(ktemp).size(), 6u);

    fs::copy_file(sistema::ruta(PONTAVIA_EJEMPLOS) / "SOLUC.DBF", ktemp / "SOLUC.DBF");
    r = ejecutarCLI({"importar", (datos / "centro.xml").string()});
    EXPECT_EQ(r.codigo, 0) << r.errores;
    EXPECT_TRUE(fs::exists(datos / "ResultadoTamberlocentro.xml"));
}

// The school's file named as a user in its folder types it, with no folder at all: the result
// goes beside it, and a run that put everything in place says so (the folder to make safe is
// the current one, not a path that names nothing).
TEST(Sistema, ArchivoNombradoSinCarpeta) {
    const CarpetasConEspaciosYEnes carpetas;
    const fs::path& datos = carpetas.datos();
    const auto antes = fs::current_path();
    fs::current_path(datos);
    const auto exportado = ejecutarCLI({"exportar", "centro.xml"});
    fs::copy_file(sistema::ruta(PONTAVIA_EJEMPLOS) / "SOLUC.DBF", carpetas.ktemp() / "SOLUC.DBF");
    const auto importado = ejecutarCLI({"importar", "centro.xml"});
    fs::current_path(antes);
    EXPECT_EQ(exportado.codigo, 0) << exportado.salida << exportado.errores;
    EXPECT_EQ(importado.codigo, 0) << importado.salida << importado.errores;
    EXPECT_TRUE(fs::exists(datos / "ResultadoTamberlocentro.xml"));
}

// Several files made safe on disk at once: all of them, or the first that could not be, with
// its own error, and none of the others taken for it.
TEST(Sistema, VariosArchivosAlDiscoJuntos) {
    CarpetaTemporal tmp;
    for (const char* nombre : {"ASIGT.DBF", "PROFT.DBF", "INFORME-PONTAVIA.TXT"})
        escribirArchivo(tmp / nombre, std::string(70000, 'x'));
    Disco& disco = discoDelSistema();
    EXPECT_EQ(
        disco.vaciarArchivos({tmp / "ASIGT.DBF", tmp / "PROFT.DBF", tmp / "INFORME-PONTAVIA.TXT"}),
        3u);
    EXPECT_EQ(disco.vaciarArchivos({}), 0u);

    ASSERT_FALSE(disco.vaciarArchivo(tmp / "AULAT.DBF"));
    const int noEsta = sistema::ultimoError();
    sistema::fijarError(0);
    EXPECT_EQ(disco.vaciarArchivos(
                  {tmp / "ASIGT.DBF", tmp / "AULAT.DBF", tmp / "GRUPOST.DBF", tmp / "PROFT.DBF"}),
              1u);
    EXPECT_EQ(sistema::ultimoError(), noEsta);
}
