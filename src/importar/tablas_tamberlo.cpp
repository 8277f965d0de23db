/*
 * Opens the tables an importar run reads from the files exportar left in ktemp. Each table's file
 * is found by name in ktemp and must exist, or the run stops with FaltaEntrada naming the path.
 * Every field listed for a table must be present, or the run stops with TablaDanada. ASIGT is only
 * found and held, not opened as a table.
 */
#include "tablas_tamberlo.h"

#include "carpeta_tamberlo.h"
#include "error.h"
#include "esquema_tamberlo.h"
#include "plataforma.h"

#include <initializer_list>

namespace pontavia {

namespace {

// The table's file in ktemp, which exportar wrote.
std::filesystem::path rutaExportada(Disco& disco, const std::filesystem::path& ktemp,
                                    const VistaTabla& tabla) {
    auto ruta = buscarEnCarpeta(ktemp, tabla.archivo(), disco);
    if (!existeArchivo(ruta, disco))
        throw Error(ClaseError::FaltaEntrada, Hecho::NoExisteTablaExportada,
                    {.tabla = ruta.string()});
    return ruta;
}

// The table as described, checked for every field the run reads.
TablaDBase abrirTabla(Disco& disco, const std::filesystem::path& ktemp, const VistaTabla& tabla,
                      std::initializer_list<Campo> campos) {
    const auto ruta = rutaExportada(disco, ktemp, tabla);
    TablaDBase t = TablaDBase::abrir(ruta, Durable::Si, disco);
    // The fields are checked before any record is read, so a table that lacks a column stops the
    // run here, naming the file and the first absent field in the list's order.
    for (const Campo campo : campos)
        if (!t.tieneCampo(campo))
            throw Error(ClaseError::TablaDanada, Hecho::TablaSinCampo,
                        {.tabla = ruta.string(), .campo = campo.nombre});
    return t;
}

} // namespace

using namespace tamberlo;

// Members are built in declaration order, so the tables open in the order listed and the first
// that fails keeps the later ones from opening; asignaturas takes only the found path, with no
// fields to check.
TablasTamberlo::TablasTamberlo(Disco& disco, const std::filesystem::path& ktemp)
    : soluc(abrirTabla(disco, ktemp, SOLUC,
                       {SOLUC["DIA"], SOLUC["HORA"], SOLUC["SESIONES"], SOLUC["CODGRUPO"],
                        SOLUC["ASIG"], SOLUC["TAREA"], SOLUC["PROF"], SOLUC["AULA"]})),
      grupos(abrirTabla(disco, ktemp, GRUPOST,
                        {GRUPOST["ABREV"], GRUPOST["IDGRUPO"], GRUPOST["IDCURSO"]})),
      profesores(abrirTabla(disco, ktemp, PROFT, {PROFT["ABREV"], PROFT["IDPROF"]})),
      aulas(abrirTabla(disco, ktemp, AULAT, {AULAT["ABREV"], AULAT["IDAULA"]})),
      materias(abrirTabla(disco, ktemp, ASIGNOMT, {ASIGNOMT["COD"], ASIGNOMT["IDASIG"]})),
      asignaturas(disco, rutaExportada(disco, ktemp, ASIGT)) {}

} // namespace pontavia
