// The exportar run and its six builders: the worked examples, the field lists, the faults
// mended, and the all-or-nothing replacement of Tamberlo's tables.
#include "archivo_atomico.h"
#include "ayudantes.h"
#include "disco_con_fallos.h"
#include "error.h"
#include "informe.h"
#include "nucleo.h"
#include "preparacion.h"
#include "registro_conjunto.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using namespace pontavia;
using namespace pontavia::prueba;

namespace {

// The table names exportar writes, read once; tests that cover every table loop over this list.
const std::vector<std::string> kTablas = nombresExportados();

// Each test gets a fresh pair of folders: ktemp plays Tamberlo's folder, where the tables go, and
// datos holds centro.xml. The same informe serves every run within one test.
class Exportar : public ::testing::Test {
  protected:
    CarpetaTemporal ktemp;
    CarpetaTemporal datos;
    Informe informe;

    // Runs exportar on a document with the given content of centro; its error goes on.
    void exportar(const std::string& interior) {
        // centro.xml is rewritten on each call, so one test can run exportar several times, with
        // different content, into the same ktemp.
        escribirArchivo(datos / "centro.xml", documento(interior));
        pontavia::exportar(datos / "centro.xml", ktemp.ruta(), informe);
    }
    // The message of the error that exportar raises, or "" when it does its work.
    std::string error(const std::string& interior) {
        return desenlace([&] { exportar(interior); });
    }
    // Runs exportar through the core's door on disco; false when it raised an error.
    bool exportarEn(Disco& disco, const std::string& interior) {
        const auto xml = datos / "centro.xml";
        escribirArchivo(xml, documento(interior));
        // Only Error is turned into false; any other exception leaves the test.
        try {
            pontavia::exportar(xml, ktemp.ruta(), informe, disco);
        } catch (const Error&) {
            return false;
        }
        return true;
    }
    // Tables are looked for under their upper-case name with .DBF. A table kept under another case
    // must be read by its own path instead.
    fs::path tabla(const std::string& nombre) { return ktemp / (nombre + ".DBF"); }
};

// Builders of one XML element each, with attributes in a fixed order. Values go in without
// escaping, so callers pass text that is already valid inside an attribute.
std::string materia(const std::string& codigo, const std::string& nombre,
                    const std::string& actividad, const std::string& id) {
    return "<dmateria codigo=\"" + codigo + "\" nombre=\"" + nombre + "\" codigo_actividad=\"" +
           actividad + "\" idmateria=\"" + id + "\"/>";
}
// Every teacher has apellido1 García and documento 1H. ap2 defaults to López, which NOMBRE reads
// back as "Ana, García López".
std::string profesor(const std::string& codigo, const std::string& nombre, const std::string& id,
                     const std::string& ap2 = "López") {
    return "<profesor codigo=\"" + codigo + "\" nombre=\"" + nombre +
           "\" apellido1=\"García\" apellido2=\"" + ap2 + "\" documento=\"1H\" idprofesor=\"" + id +
           "\"/>";
}
std::string aula(const std::string& codigo, const std::string& nombre, const std::string& cap,
                 const std::string& id) {
    return "<daula codigo=\"" + codigo + "\" nombre=\"" + nombre + "\" capacidad_alumnos=\"" + cap +
           "\" idaula=\"" + id + "\"/>";
}
// nombre is always "Grupo " followed by the code, and nivel, curso and cgrupo are fixed. The
// expected DESCRIP, NIVEL, CURSO and GRUPO values rely on this.
std::string grupo(const std::string& codigo, const std::string& id,
                  const std::string& curso = "21") {
    return "<dgrupo codigo=\"" + codigo + "\" nombre=\"Grupo " + codigo +
           "\" codigo_nivel=\"ESO\" curso=\"1\" cgrupo=\"A\" idgrupo=\"" + id + "\" idcurso=\"" +
           curso + "\"/>";
}
std::string franja(const std::string& dia, const std::string& pos, const std::string& ini,
                   const std::string& fin) {
    return "<franjahoraria dia_semana=\"" + dia + "\" posicion=\"" + pos + "\" hora_inicio=\"" +
           ini + "\" hora_final=\"" + fin + "\"/>";
}
// cgrupo, casig and cprofe carry the ids of the group, subject and teacher, not their codes.
std::string asignatura(const std::string& g, const std::string& a, const std::string& p,
                       const std::string& horas, const std::string& conexion = "0") {
    return "<dasignatura cgrupo=\"" + g + "\" casig=\"" + a + "\" cprofe=\"" + p +
           "\" conexion=\"" + conexion + "\" nhoras=\"" + horas + "\"/>";
}

} // namespace

TEST_F(Exportar, CentroVacioCreaLasSeisTablasSinFilas) {
    exportar("");
    // Each table's fields, in the order they must appear in its header.
    const std::map<std::string, std::vector<std::string>> campos = {
        {"ASIGNOMT", {"COD", "CODLARGO", "NOMBRE", "CODTAREA", "ESTAREA", "IDASIG"}},
        {"PROFT", {"ABREV", "NOMBRE", "DEPART", "EMAIL", "DNI", "IDPROF"}},
        {"AULAT", {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "IDAULA"}},
        {"GRUPOST",
         {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "MARCO", "IDGRUPO", "IDCURSO", "DESCRIP",
          "TUTOR"}},
        {"DIASHORAST",
         {"DIHO", "CODDIHO", "DIA", "TEXTODIA", "HORA", "TEXTOHOR", "HORADESDE", "HORAHASTA",
          "MINUTOS", "MARCO", "MARCOXML", "SESION_ORDEN", "PLANTILLA"}},
        {"ASIGT",
         {"CASIG", "CPROF", "CGRUP", "CAULA", "TURNO", "NIVEL", "CURSO", "GRUPO", "HORAS",
          "SESIONES", "CTAREA", "NCONEX", "IDCURSO", "IDGRUP", "IDASIG", "IDPROF"}},
    };
    for (const auto& [t, esperados] : campos) {
        EXPECT_EQ(camposDe(tabla(t)), esperados) << t;
        EXPECT_TRUE(leerTabla(tabla(t)).empty()) << t;
    }
    // The tables, the report, the record of what they are, and the kept set (no table: there
    // was none before, as its record says); no staging folder left behind.
    std::set<std::string> nombres;
    // instantanea lists files and folders by their path relative to ktemp, the nested record
    // included.
    for (const auto& [nombre, bytes] : instantanea(ktemp.ruta()))
        nombres.insert(nombre);
    EXPECT_EQ(nombres,
              (std::set<std::string>{
                  "ASIGNOMT.DBF", "PROFT.DBF", "AULAT.DBF", "GRUPOST.DBF", "DIASHORAST.DBF",
                  "ASIGT.DBF", "INFORME-PONTAVIA.TXT", ".pontavia-anterior", ".pontavia-conjunto",
                  (fs::path(".pontavia-anterior") / ".pontavia-conjunto").string()}));
    RegistroConjunto guardado;
    ASSERT_TRUE(
        leerRegistro(leerArchivo(ktemp / ".pontavia-anterior/.pontavia-conjunto"), guardado));
    // The kept set's record must equal a default RegistroConjunto, which is how it records that no
    // set existed before.
    EXPECT_EQ(guardado, RegistroConjunto{});
}

TEST_F(Exportar, TiposYAnchosDeLosCampos) {
    exportar("");
    TablaDBase aulas = TablaDBase::abrir(tabla("AULAT"), Durable::Si, discoDelSistema());
    EXPECT_EQ(aulas.campo("MAXALUM").tipo, 'N');
    EXPECT_EQ(aulas.campo("IDAULA").ancho, 20u);
    TablaDBase asignt = TablaDBase::abrir(tabla("ASIGT"), Durable::Si, discoDelSistema());
    EXPECT_EQ(asignt.campo("HORAS").tipo, 'N');
    EXPECT_EQ(asignt.campo("HORAS").decimales, 4);
    TablaDBase franjas = TablaDBase::abrir(tabla("DIASHORAST"), Durable::Si, discoDelSistema());
    EXPECT_EQ(franjas.formato().version, 0x04);
    EXPECT_EQ(franjas.campo("SESION_ORDEN").tipo, 'I');
    TablaDBase materias = TablaDBase::abrir(tabla("ASIGNOMT"), Durable::Si, discoDelSistema());
    EXPECT_EQ(materias.campo("ESTAREA").tipo, 'L');
    EXPECT_EQ(materias.campo("NOMBRE").ancho, 80u);
}

TEST_F(Exportar, UnSoloElementoTambienSeEscribe) {
    // One element in each collection, all linked by id, must give exactly one row per table.
    exportar("<materias>" + materia("MAT", "Matemáticas", "LECTIVA", "1") +
             "</materias>"
             "<profesores>" +
             profesor("ANA", "Ana", "417") +
             "</profesores>"
             "<aulas>" +
             aula("A1", "Aula 1", "30", "501") +
             "</aulas>"
             "<grupos>" +
             grupo("1ESOA", "301") +
             "</grupos>"
             "<franjashorarias>" +
             franja("1", "1", "08:00", "08:55") +
             "</franjashorarias>"
             "<asignaturas>" +
             asignatura("301", "1", "417", "3") + "</asignaturas>");
    for (const auto& t : kTablas)
        EXPECT_EQ(leerTabla(tabla(t)).size(), 1u) << t;
}

TEST_F(Exportar, Materias) {
    exportar("<materias>" + materia(" MATEMATICAS1 ", "Matemáticas I", "LECTIVA", "1") +
             materia("MATEMATICAS2", "Matemáticas II", "LECTIVA", "2") +
             materia("GUARDIA", "Guardia", "GUARDIA", "3") +
             materia("LEN", "Lengua Castellana", "LECTIVA", "4") +
             materia("LEN", "Lengua Castellana", "LECTIVA", "5") +
             materia("Mat", "Tutoría", "Mat", "6") + materia("", "Vacía", "", "7") +
             materia("MATEMATICA", "Matemáticas", "LECTIVA", "8") +
             materia("MATEMATICAS", "Matemáticas avanzadas", "LECTIVA", "9") + "</materias>");
    const auto f = leerTabla(tabla("ASIGNOMT"));
    std::vector<std::string> resumen;
    for (const auto& r : f)
        resumen.push_back(r.at("COD") + "|" + r.at("CODLARGO") + "|" + r.at("CODTAREA") + "|" +
                          r.at("ESTAREA") + "|" + r.at("IDASIG"));
    // Codes are trimmed and shortened to at most 10 characters: MATEMATICAS1 becomes MATEMATIS1,
    // and MATEMATICAS, whose shortening collides with MATEMATICA, becomes MATEMATIC1. CODLARGO
    // keeps the first 10 characters of the name. LECTIVA subjects come first with ESTAREA F, then
    // the others with T, in input order. The second LEN with the same name (id 5) gives no row.
    EXPECT_EQ(resumen, (std::vector<std::string>{
                           "MATEMATIS1|Matemática|LECTIVA|F|1",
                           "MATEMATIS2|Matemática|LECTIVA|F|2",
                           "LEN|Lengua Cas|LECTIVA|F|4",
                           "MATEMATICA|Matemática|LECTIVA|F|8",
                           "MATEMATIC1|Matemática|LECTIVA|F|9",
                           "GUARDIA|Guardia|GUARDIA|T|3",
                           "Mat|Tutoría|Mat|T|6",
                           "|Vacía||T|7",
                       }));
    // NOMBRE keeps the whole name that CODLARGO shortens.
    EXPECT_EQ(f[0].at("NOMBRE"), "Matemáticas I");
}

// Teachers, rooms and groups: each table's codes made unique and short, and its other fields.
struct CasoColeccion {
    const char* nombre;
    std::string interior;
    const char* tabla;
    // Whole columns, in the rows' order.
    std::vector<std::pair<std::string, std::vector<std::string>>> columnas;
    // Single values: row, field, value.
    std::vector<std::tuple<std::size_t, std::string, std::string>> valores;
};

class ExportarColeccion : public Exportar, public ::testing::WithParamInterface<CasoColeccion> {};

// Columns are compared whole, so the order of the rows matters. Single values are checked only
// after an ASSERT that the row exists.
TEST_P(ExportarColeccion, CodigosYCampos) {
    const auto& caso = GetParam();
    exportar(caso.interior);
    for (const auto& [campo, esperada] : caso.columnas)
        EXPECT_EQ(columna(tabla(caso.tabla), campo), esperada) << campo;
    const auto f = leerTabla(tabla(caso.tabla));
    for (const auto& [fila, campo, valor] : caso.valores) {
        ASSERT_LT(fila, f.size());
        EXPECT_EQ(f[fila].at(campo), valor) << fila << " " << campo;
    }
}

// ana clashes with ANA regardless of case and becomes ana1, and the third ANA becomes ANA2. ángel
// clashes with Ángel, but angel without the accent does not. Twelve-letter codes become ABCDEFGH1
// and ABCDEFGH2. Rooms with no code take one from their name: Labo, then Labo1. A blank capacity
// stays blank, and " 200 " is trimmed. 2BACHILLERATOB shortens to 2BACHILLOB, so 2BACHILLEROB,
// whose shortening is the same, takes 2BACHILL1.
INSTANTIATE_TEST_SUITE_P(
    Colecciones, ExportarColeccion,
    ::testing::Values(
        CasoColeccion{
            "Profesores",
            "<profesores>" + profesor(" ANA ", "Ana", "417") + profesor("ana", "Luis", "418") +
                profesor("ANA", "Eva", "419") + profesor("ABCDEFGHIJKL", "Largo", "420") +
                profesor("ABCDEFGHIJKX", "Largo2", "421") + profesor("Ángel", "Sin", "422", "") +
                profesor("ángel", "Con", "423") + profesor("angel", "Otro", "424") +
                "</profesores>",
            "PROFT",
            {{"ABREV",
              {"ANA", "ana1", "ANA2", "ABCDEFGH1", "ABCDEFGH2", "Ángel", "ángel1", "angel"}}},
            {{0, "NOMBRE", "Ana, García López"},
             {5, "NOMBRE", "Sin, García"},
             {0, "DNI", "1H"},
             {0, "IDPROF", "417"},
             {0, "DEPART", ""}}},
        CasoColeccion{"Aulas",
                      "<aulas>" + aula("A1", "Aula 1", "30", "501") +
                          aula("", "Laboratorio de Biología", "24", "502") +
                          aula("", "Laboratorio de Química", "", "503") +
                          aula("GIMNASIO-PRINCIPAL", "Gimnasio", " 200 ", "504") +
                          aula("GIMNASIO-SECUNDARIO", "Gimnasio pequeño", "90", "505") +
                          aula("Lab", "Lab", "1", "506") + aula("", "Lab 2", "1", "507") +
                          "</aulas>",
                      "AULAT",
                      {{"ABREV", {"A1", "Labo", "Labo1", "GIMNASIO1", "GIMNASIO2", "Lab", "Lab1"}},
                       {"MAXALUM", {"30", "24", "", "200", "90", "1", "1"}}},
                      {}},
        CasoColeccion{
            "Grupos",
            "<grupos>" + grupo("1ESOA", "301") + grupo("1esoa", "302") +
                grupo("2BACHILLERATOB", "303", "22") + grupo("2BACHILLEROB", "304") +
                grupo("ABCDEFGHIJ", "305") + grupo("ABCDEFGHIJ", "306") + "</grupos>",
            "GRUPOST",
            {{"ABREV", {"1ESOA", "1esoa1", "2BACHILLOB", "2BACHILL1", "ABCDEFGHIJ", "ABCDEFGHI1"}}},
            {{2, "IDCURSO", "22"},
             {2, "MARCO", "0"},
             {2, "TURNO", ""},
             {2, "DESCRIP", "Grupo 2BACHILLERATOB"}}}),
    [](const ::testing::TestParamInfo<CasoColeccion>& caso) { return caso.param.nombre; });

TEST_F(Exportar, CapacidadNoEnteraDetieneLaExportacion) {
    // A capacity that is not a whole number stops the run. The message counts elements from 1 and
    // gives the element's id.
    const std::string m = error("<aulas>" + aula("A1", "Aula", "30", "1") +
                                aula("A2", "Aula", "30.5", "2") + "</aulas>");
    EXPECT_EQ(m, "El elemento daula número 2 (idaula 2), atributo capacidad_alumnos: '30.5' is "
                 "not a valid integer value for field 'MAXALUM'");
}

// Many codes sharing their first 8 characters: every element still gets a code of its own
// of at most 10 characters, and the run ends (the search for a subject's code once went on
// for ever past the 99th).
struct CodigosCompartidos {
    const char* nombre;
    const char* coleccion;
    // Builds the XML of the i-th element, for i from 1 to 3000.
    std::string (*elemento)(int i);
    const char* tabla;
    const char* campo;
};

class ExportarCodigosCompartidos : public Exportar,
                                   public ::testing::WithParamInterface<CodigosCompartidos> {};

TEST_P(ExportarCodigosCompartidos, TresMilElementosTresMilCodigos) {
    const auto& caso = GetParam();
    constexpr int kElementos = 3000;
    std::string interior = std::string("<") + caso.coleccion + ">";
    for (int i = 1; i <= kElementos; ++i)
        interior += caso.elemento(i);
    exportar(interior + "</" + caso.coleccion + ">");
    const auto codigos = columna(tabla(caso.tabla), caso.campo);
    ASSERT_EQ(codigos.size(), static_cast<std::size_t>(kElementos));
    for (const auto& c : codigos)
        EXPECT_LE(c.size(), 10u) << c;
    // The set has as many members as the column only when no two codes are equal.
    EXPECT_EQ(std::set<std::string>(codigos.begin(), codigos.end()).size(), codigos.size());
}

// Each collection is tried twice: once with codes that differ only after their eighth character,
// such as RELIGION1 to RELIGION3000, and once with one code of 10 or more characters repeated 3000
// times.
INSTANTIATE_TEST_SUITE_P(
    Colecciones, ExportarCodigosCompartidos,
    ::testing::Values(
        CodigosCompartidos{"MateriasNumeradas", "materias",
                           [](int i) {
                               const std::string n = std::to_string(i);
                               return materia("RELIGION" + n, "Religión " + n, "LECTIVA", n);
                           },
                           "ASIGNOMT", "COD"},
        CodigosCompartidos{"MateriasDelMismoCodigo", "materias",
                           [](int i) {
                               const std::string n = std::to_string(i);
                               return materia("RELIGIONES", "Religión " + n, "LECTIVA", n);
                           },
                           "ASIGNOMT", "COD"},
        CodigosCompartidos{"ProfesoresNumerados", "profesores",
                           [](int i) {
                               const std::string n = std::to_string(i);
                               return profesor("PROFESOR" + n, "P" + n, n);
                           },
                           "PROFT", "ABREV"},
        CodigosCompartidos{"ProfesoresDelMismoCodigo", "profesores",
                           [](int i) { return profesor("PROFESORAB", "P", std::to_string(i)); },
                           "PROFT", "ABREV"},
        CodigosCompartidos{"AulasNumeradas", "aulas",
                           [](int i) {
                               const std::string n = std::to_string(i);
                               return aula("LABORATO" + n, "Aula " + n, "30", n);
                           },
                           "AULAT", "ABREV"},
        CodigosCompartidos{
            "AulasDelMismoCodigoLargo", "aulas",
            [](int i) { return aula("LABORATORIO-DE-QUIMICA", "Aula", "30", std::to_string(i)); },
            "AULAT", "ABREV"},
        CodigosCompartidos{
            "GruposNumerados", "grupos",
            [](int i) { return grupo("1ESOGRUPO" + std::to_string(i), std::to_string(i)); },
            "GRUPOST", "ABREV"},
        CodigosCompartidos{"GruposDelMismoCodigoLargo", "grupos",
                           [](int i) { return grupo("1ESOGRUPOAB", std::to_string(i)); }, "GRUPOST",
                           "ABREV"}),
    [](const ::testing::TestParamInfo<CodigosCompartidos>& caso) { return caso.param.nombre; });

TEST_F(Exportar, Franjas) {
    exportar("<franjashorarias>" + franja("2", "3", "10:05", "11:00") +
             franja(" 5 ", "07", "13:30", "14:25") + franja("1", "03", "08:00", "08:55") +
             franja("1", "1", "10:00", "09:30") + franja("3", "1", "08:00:00", "08:55:00") +
             franja("-1", "3", "08:00", "08:3") + franja("1", "12", "08:00", "09:00") +
             "</franjashorarias>");
    const auto f = leerTabla(tabla("DIASHORAST"));
    ASSERT_EQ(f.size(), 7u);
    // HORA and SESION_ORDEN take the position, TEXTOHOR joins position, start and end with dashes,
    // and MINUTOS is the end minus the start: 11:00 less 10:05 is 55.
    EXPECT_EQ(f[0], (Fila{{"DIHO", "23"},
                          {"CODDIHO", ""},
                          {"DIA", "2"},
                          {"TEXTODIA", "Martes"},
                          {"HORA", "3"},
                          {"TEXTOHOR", "3-10:05-11:00"},
                          {"HORADESDE", "10:05"},
                          {"HORAHASTA", "11:00"},
                          {"MINUTOS", "55"},
                          {"MARCO", "0"},
                          {"MARCOXML", ""},
                          {"SESION_ORDEN", "3"},
                          {"PLANTILLA", ""}}));
    // DIHO reads as the day's number followed by the position's: " 5 " and "07", once trimmed and
    // read as numbers, give 57, and 1 and 03 give 13.
    EXPECT_EQ(f[1].at("DIHO"), "57");
    EXPECT_EQ(f[1].at("TEXTODIA"), "Viernes");
    EXPECT_EQ(f[2].at("DIHO"), "13");
    EXPECT_EQ(f[2].at("HORADESDE"), "08:00");
    // An end before the start is not rejected; MINUTOS goes negative, 09:30 less 10:00 being -30.
    EXPECT_EQ(f[3].at("MINUTOS"), "-30");
    // Seconds do not count in MINUTOS, and TEXTOHOR, 1-08:00:00-08:55:00, is expected cut to its
    // first 15 characters.
    EXPECT_EQ(f[4].at("MINUTOS"), "55");
    EXPECT_EQ(f[4].at("TEXTOHOR"), "1-08:00:00-08:5");
    // Day -1 gives DIHO -13 and no day name.
    EXPECT_EQ(f[5].at("DIHO"), "-13");
    EXPECT_EQ(f[5].at("TEXTODIA"), "");
    EXPECT_EQ(f[5].at("MINUTOS"), "3"); // 08:3 is 3 minutes past 8
    // Day 1 and position 12 give 112, the digits joined rather than added.
    EXPECT_EQ(f[6].at("DIHO"), "112");
    EXPECT_EQ(f[4].at("TEXTODIA"), "Miércoles");
}

TEST_F(Exportar, FranjasConHoraMalEscrita) {
    // The expected pieces show how a time is read: the first two characters are the hour, and the
    // text from the fourth character on gives the minutes. So 8:30 fails on "8:", 08: on empty
    // minutes, and ab:00 on "ab".
    for (const auto& [ini, pieza] : std::vector<std::pair<std::string, std::string>>{
             {"8:30", "8:"}, {"08:", ""}, {"ab:00", "ab"}}) {
        EXPECT_EQ(
            error("<franjashorarias>" + franja("1", "1", ini, "09:00") + "</franjashorarias>"),
            "El elemento franjahoraria número 1, atributo hora_inicio: '" + pieza +
                "' is not a valid integer value");
    }
}

TEST_F(Exportar, Asignaturas) {
    exportar("<materias>" + materia("MAT", "Matemáticas", "LECTIVA", "3310") +
             "</materias>"
             "<profesores>" +
             profesor("ANA", "Ana", "417") +
             "</profesores>"
             "<grupos>" +
             grupo("1ESOA", "1205") +
             "</grupos>"
             "<asignaturas>" +
             asignatura("1205", "3310", "417", "4") +
             asignatura("1205", "3310", "999", "16", "12345") +
             asignatura("999", "3310", "417", "0") + asignatura("1205", "8888", "417", "2") +
             asignatura("1205", "3310", "417", "-2") + asignatura("1205", "3310", "417", "13") +
             asignatura("1205", "3310", "417", "14") + "</asignaturas>");
    const auto f = leerTabla(tabla("ASIGT"));
    // Seven assignments give six rows: the one whose subject id, 8888, matches no subject is left
    // out.
    ASSERT_EQ(f.size(), 6u);
    // Codes come from the linked subject, teacher and group, and ids from the assignment. HORAS
    // has four decimals and SESIONES has one '1' per hour.
    EXPECT_EQ(f[0], (Fila{{"CASIG", "MAT"},
                          {"CPROF", "ANA"},
                          {"CGRUP", "1ESOA"},
                          {"CAULA", ""},
                          {"TURNO", ""},
                          {"NIVEL", "ESO"},
                          {"CURSO", "1"},
                          {"GRUPO", "A"},
                          {"HORAS", "4.0000"},
                          {"SESIONES", "1111"},
                          {"CTAREA", "LECTIVA"},
                          {"NCONEX", "0"},
                          {"IDCURSO", "21"},
                          {"IDGRUP", "1205"},
                          {"IDASIG", "3310"},
                          {"IDPROF", "417"}}));
    // An unknown teacher id leaves CPROF empty but keeps IDPROF. NCONEX is cut to four characters,
    // 12345 becoming 1234.
    EXPECT_EQ(f[1].at("CPROF"), "");
    EXPECT_EQ(f[1].at("IDPROF"), "999");
    // SESIONES holds at most 14 characters: 16 hours give a 3 then thirteen 1s, the first
    // character carrying what does not fit, while 13 and 14 hours give plain 1s.
    EXPECT_EQ(f[1].at("SESIONES"), "31111111111111");
    EXPECT_EQ(f[1].at("NCONEX"), "1234");
    // An unknown group leaves the group's fields, IDCURSO among them, empty, while IDGRUP keeps
    // the id.
    EXPECT_EQ(f[2].at("CGRUP"), "");
    EXPECT_EQ(f[2].at("IDCURSO"), "");
    EXPECT_EQ(f[2].at("IDGRUP"), "999");
    EXPECT_EQ(f[2].at("HORAS"), "1.0000");
    EXPECT_EQ(f[2].at("SESIONES"), "1½");
    // Negative hours are kept in HORAS and give no sessions.
    EXPECT_EQ(f[3].at("HORAS"), "-2.0000");
    EXPECT_EQ(f[3].at("SESIONES"), "");
    EXPECT_EQ(f[4].at("SESIONES"), std::string(13, '1'));
    EXPECT_EQ(f[5].at("SESIONES"), "1" + std::string(13, '1'));
}

TEST_F(Exportar, HorasConDecimalesSegunLaConfiguracionRegional) {
    LocaleTemporal es("es_ES.UTF-8");
    const std::string base =
        "<materias>" + materia("MAT", "M", "L", "1") + "</materias><asignaturas>";
    exportar(base + asignatura("1", "1", "1", "2,5") + asignatura("1", "1", "1", "3,0") +
             asignatura("1", "1", "1", "0,5") + "</asignaturas>");
    // Under a Spanish locale nhoras takes a decimal comma and refuses a point. HORAS is still
    // written with a point, and a half hour shows as ½ in SESIONES, so 2,5 gives 11½.
    EXPECT_EQ(columna(tabla("ASIGT"), "SESIONES"), (std::vector<std::string>{"11½", "111", "½"}));
    EXPECT_EQ(columna(tabla("ASIGT"), "HORAS"),
              (std::vector<std::string>{"2.5000", "3.0000", "0.5000"}));
    EXPECT_EQ(error(base + asignatura("1", "1", "1", "2.5") + "</asignaturas>"),
              "El elemento dasignatura número 1, atributo nhoras: '2.5' is not a valid floating "
              "point value");
}

// A file labelled ISO-8859-1 but written by a Windows program carries Windows' quotes and
// dashes in bytes 0x80 to 0x9F: they reach the tables as they were typed. A character
// windows-1252 lacks is written as its nearest one, and the report says what was written.
TEST_F(Exportar, NombresComoSeEscribieron) {
    escribirArchivo(
        datos / "centro.xml",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<centro codigo_interno=\"1\" nombre=\"IES Prueba\" curso=\"2026/2027\" version=\"1\">"
        "<materias><dmateria codigo=\"MUS\" nombre=\"\x93M\xFAsica\x94 \x97 \x91"
        "cl\xE1sica\x92\" "
        "codigo_actividad=\"LECTIVA\" idmateria=\"1\"/></materias>"
        "<profesores><profesor codigo=\"JL\" nombre=\"Javier\" apellido1=\"&#321;ukaszewicz\" "
        "apellido2=\"Erd&#337;s\" documento=\"1H\" idprofesor=\"2\"/></profesores>"
        "</centro>\n");
    // Called directly because this file carries its own declaration and attribute values instead
    // of the fixture's document.
    pontavia::exportar(datos / "centro.xml", ktemp.ruta(), informe);
    EXPECT_EQ(columna(tabla("ASIGNOMT"), "NOMBRE"),
              (std::vector<std::string>{"“Música” — ‘clásica’"}));
    EXPECT_EQ(columna(tabla("PROFT"), "NOMBRE"),
              (std::vector<std::string>{"Javier, Lukaszewicz Erdos"}));
    const std::string escrito = informe.contenidoArchivo();
    // The report shows the changed teacher's name both as read and as written, and the subject's
    // name, which needed no change, not at all.
    EXPECT_NE(escrito.find("\"Javier, Łukaszewicz Erdős\" -> \"Javier, Lukaszewicz Erdos\""),
              std::string::npos)
        << escrito;
    EXPECT_EQ(escrito.find("Música"), std::string::npos) << escrito;
}

TEST_F(Exportar, UnaSegundaEjecucionEscribeLasMismasTablas) {
    const std::string interior = "<materias>" + materia("MAT", "M", "L", "1") +
                                 materia("MAT", "M", "L", "2") + "</materias><profesores>" +
                                 profesor("A", "A", "1") + profesor("a", "B", "2") +
                                 "</profesores>";
    exportar(interior);
    const auto primera = tablasEn(ktemp.ruta());
    exportar(interior);
    // Two runs on the same input must give tables equal in content.
    EXPECT_EQ(tablasEn(ktemp.ruta()), primera);
}

// A file that is not there, or no name at all (a dialog cancelled before any choice): the
// input is missing, and neither the dry run nor exportar writes anything.
TEST_F(Exportar, ArchivoQueNoExiste) {
    for (const fs::path& xml : {datos / "no-existe.xml", fs::path()}) {
        SCOPED_TRACE(xml.string());
        EXPECT_EQ(desenlace([&] { pontavia::exportar(xml, ktemp.ruta(), informe); }),
                  kFaltaEntrada);
        EXPECT_EQ(desenlace([&] { comprobar(xml, informe); }), kFaltaEntrada);
        // Neither folder gains any file, not even the report.
        EXPECT_TRUE(fs::is_empty(ktemp.ruta()));
        EXPECT_TRUE(fs::is_empty(datos.ruta()));
    }
}

// Any failure leaves Tamberlo's folder byte for byte as it was, and no staging folder.
TEST_F(Exportar, TodoONada) {
    exportar("<profesores>" + profesor("A", "A", "1") + profesor("B", "B", "2") + "</profesores>");
    // A file exportar does not write is added, so the snapshot also proves that such files survive
    // a failed run.
    escribirArchivo(ktemp / "PROFT.MDX", "indice antiguo");
    const auto antes = instantanea(ktemp.ruta());
    const std::string tablasBuenas = "<materias>" + materia("MAT", "M", "L", "1") + "</materias>";
    // Each case fails on a different element placed after a valid materias section, so the run has
    // already built some rows when it stops.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"número no válido",
         tablasBuenas + "<asignaturas>" + asignatura("1", "1", "1", "x") + "</asignaturas>"},
        {"atributo ausente",
         tablasBuenas + "<grupos><dgrupo codigo=\"A\" idgrupo=\"9\"/></grupos>"},
        {"hora mal escrita", tablasBuenas + "<franjashorarias>" + franja("1", "1", "8:30", "9:00") +
                                 "</franjashorarias>"},
    };
    for (const auto& [nombre, interior] : casos) {
        SCOPED_TRACE(nombre);
        EXPECT_NE(error(interior), "");
        EXPECT_EQ(instantanea(ktemp.ruta()), antes);
    }
    // A group without idgrupo must also raise an error; only the message is checked here.
    EXPECT_NE(error(tablasBuenas +
                    "<grupos><dgrupo codigo=\"A\" nombre=\"n\" codigo_nivel=\"E\" curso=\"1\" "
                    "cgrupo=\"A\" idcurso=\"2\"/></grupos>"),
              "");
}

TEST_F(Exportar, AtributoAusenteNombraElElemento) {
    // A missing attribute is reported by element name, its position among its siblings, and its
    // id.
    EXPECT_EQ(error("<profesores>" + profesor("A", "A", "1") +
                    "<profesor codigo=\"B\" nombre=\"B\" apellido1=\"x\" apellido2=\"y\" "
                    "idprofesor=\"77\"/></profesores>"),
              "El elemento profesor número 2 (idprofesor 77) no tiene el atributo documento.");
}

TEST_F(Exportar, ReemplazaTablasDeNombreEnMinusculasYQuitaIndicesViejos) {
    exportar("");
    // By way of another name: Wine keeps the old case on a rename that only changes case.
    fs::rename(tabla("PROFT"), ktemp / "proft.tmp");
    fs::rename(ktemp / "proft.tmp", ktemp / "proft.dbf");
    escribirArchivo(ktemp / "asignomt.mdx", "x");
    escribirArchivo(ktemp / "DIASHORAST.MDX", "x");
    exportar("<profesores>" + profesor("A", "A", "1") + "</profesores>");
    const auto archivos = instantanea(ktemp.ruta());
    // The table kept under a lower-case name is replaced under that name, with no upper-case copy
    // beside it. asignomt.mdx is expected gone while DIASHORAST.MDX stays.
    EXPECT_TRUE(archivos.count("proft.dbf"));
    EXPECT_FALSE(archivos.count("PROFT.DBF"));
    EXPECT_FALSE(archivos.count("asignomt.mdx"));
    EXPECT_TRUE(archivos.count("DIASHORAST.MDX"));
    EXPECT_EQ(leerTabla(ktemp / "proft.dbf").size(), 1u);
}

// A disk that fills up after any number of bytes, every one of them, leaves Tamberlo's folder
// as it was.
TEST_F(Exportar, DiscoLlenoEnCualquierPuntoNoCambiaNada) {
    const std::string interior = "<materias>" + materia("MAT", "M", "L", "1") +
                                 "</materias><profesores>" + profesor("A", "A", "1") +
                                 "</profesores><franjashorarias>" +
                                 franja("1", "1", "08:00", "09:00") + "</franjashorarias>";
    exportar(interior);
    const auto antes = instantanea(ktemp.ruta());
    // The sum of the first run's file sizes sets how many limits are tried, from 0 bytes upward,
    // each on a fresh DiscoConFallos.
    std::size_t total = 0;
    for (const auto& [nombre, bytes] : antes)
        total += bytes.size();
    for (std::size_t limite = 0; limite < total; ++limite) {
        SCOPED_TRACE(limite);
        DiscoConFallos disco;
        disco.limitarEscritura(limite);
        // Each limited run must fail and leave the snapshot exactly as before.
        EXPECT_FALSE(
            exportarEn(disco, interior + "<aulas>" + aula("B", "B", "1", "9") + "</aulas>"));
        EXPECT_EQ(instantanea(ktemp.ruta()), antes);
    }
}

// The k-th file operation of a run fails, whatever it is, for every k: Tamberlo's folder is as it
// was, or, once the move has passed its point of no return, wholly the new set. A removal
// that fails may leave a staging folder, which the next run clears; nothing else.
TEST_F(Exportar, FalloEnCadaPasoDeLaSustitucion) {
    const std::string interior = "<materias>" + materia("MAT", "M", "L", "1") +
                                 "</materias><profesores>" + profesor("A", "A", "1") +
                                 "</profesores>";
    // Two runs, so that a kept set, kCarpetaAnterior, exists for both exportar and restaurar to
    // work on.
    exportar(interior);
    exportar(interior + "<aulas>" + aula("B", "B", "1", "9") + "</aulas>");
    const auto antes = instantanea(ktemp.ruta());
    ASSERT_TRUE(antes.count(kCarpetaAnterior));
    const std::vector<std::pair<std::string, std::function<void(Disco&)>>> corridas = {
        {"exportar",
         [&](Disco& disco) {
             escribirArchivo(datos / "centro.xml",
                             documento(interior + "<grupos>" + grupo("G", "7") + "</grupos>"));
             pontavia::exportar(datos / "centro.xml", ktemp.ruta(), informe, disco);
         }},
        {"restaurar", [&](Disco& disco) { restaurar(ktemp.ruta(), disco); }},
    };
    for (const auto& [nombre, correr] : corridas) {
        SCOPED_TRACE(nombre);
        // reponer brings the folder back to antes before every run.
        reponer(ktemp.ruta(), antes);
        std::size_t pasos = 0;
        {
            DiscoConFallos cuenta;
            // This run is not wrapped in a try and is expected to finish, so pasos() gives the
            // number of steps to make fail, one by one.
            cuenta.fallarEnPaso(0);
            correr(cuenta);
            pasos = cuenta.pasos();
        }
        // Snapshots are compared through sinFecha, so that the runs can match the full run's
        // result whatever time they happened at.
        const auto nuevo = sinFecha(instantanea(ktemp.ruta()));
        ASSERT_NE(nuevo, sinFecha(antes));
        std::size_t comoAntes = 0;
        for (std::size_t k = 1; k <= pasos; ++k) {
            SCOPED_TRACE(k);
            reponer(ktemp.ruta(), antes);
            bool fallo = false;
            {
                DiscoConFallos disco;
                disco.fallarEnPaso(k);
                try {
                    correr(disco);
                } catch (const Error&) {
                    fallo = true;
                }
            }
            {
                // What the next run does first.
                CarpetaPreparacion siguienteCorrida(discoDelSistema(), ktemp.ruta());
            }
            const auto ahora = instantanea(ktemp.ruta());
            // An unchanged folder counts only if the run failed. Otherwise the folder must be the
            // complete new set, and at least one k must leave it untouched.
            if (ahora == antes) {
                EXPECT_TRUE(fallo);
                ++comoAntes;
            } else {
                EXPECT_EQ(sinFecha(ahora), nuevo);
            }
        }
        EXPECT_GT(comoAntes, 0u);
    }
}

// Durability without waiting for other programs' data: every file written for the move (the
// tables of the new set, its record, the report, the record of the kept set and the plan) is
// flushed once, by name, before the second names are made; the kept set's folder is flushed
// before the plan takes its name, the staging folder after it, both before the first name in
// Tamberlo's folder changes; Tamberlo's folder is flushed after the last table has moved in.
// Nothing else waits.
TEST_F(Exportar, CadaTablaEnDiscoAntesDeCambiarLosNombres) {
    exportar("");
    DiscoConFallos disco;
    ASSERT_TRUE(exportarEn(disco, "<profesores>" + profesor("A", "A", "1") + "</profesores>"));
    const auto& registro = disco.registro();
    // Tells whether a path lies directly in Tamberlo's folder.
    const auto enKtemp = [&](const fs::path& ruta) { return ruta.parent_path() == ktemp.ruta(); };
    std::size_t primerCambio = registro.size();
    std::size_t ultimaEntrada = 0;
    std::size_t planConNombre = registro.size();
    std::size_t primerSegundoNombre = registro.size();
    // First pass: find the first enlazar, the last rename onto MOVIMIENTO, the first rename into
    // or out of ktemp, and the last rename that brings a .DBF into ktemp.
    for (std::size_t i = 0; i < registro.size(); ++i) {
        const auto& op = registro[i];
        if (op.nombre == "enlazar") primerSegundoNombre = std::min(primerSegundoNombre, i);
        if (op.nombre == "reemplazar" && op.hasta.filename() == "MOVIMIENTO") planConNombre = i;
        if (op.nombre != "reemplazar" || !(enKtemp(op.ruta) || enKtemp(op.hasta))) continue;
        primerCambio = std::min(primerCambio, i);
        if (enKtemp(op.hasta) && op.hasta.extension() == ".DBF") ultimaEntrada = i;
    }
    ASSERT_LT(primerCambio, registro.size());
    ASSERT_LT(planConNombre, primerCambio);
    ASSERT_LT(primerSegundoNombre, planConNombre);

    std::multiset<std::string> vaciadas;
    std::size_t esperas = 0;
    std::size_t entradasVaciadas = registro.size();
    std::size_t apartadosVaciados = registro.size();
    std::size_t preparacionVaciada = registro.size();
    for (std::size_t i = 0; i < registro.size(); ++i) {
        const auto& op = registro[i];
        // Every flush of a file must come before the first second name is made.
        if (op.nombre == "vaciarArchivo") {
            EXPECT_LT(i, primerSegundoNombre) << op.ruta;
            vaciadas.insert(op.ruta.filename().string());
        }
        if (op.nombre == "vaciarEntradas" && op.ruta == ktemp.ruta()) entradasVaciadas = i;
        if (op.nombre == "vaciarEntradas" && op.ruta.filename() == "apartados")
            apartadosVaciados = i;
        if (op.nombre == "vaciarEntradas" && op.ruta == registro[planConNombre].ruta.parent_path())
            preparacionVaciada = i;
        // Every operation whose name starts with vaciar counts as a wait, folder flushes included.
        if (op.nombre.rfind("vaciar", 0) == 0) ++esperas;
    }
    // .pontavia-conjunto appears twice: once for the new set's record and once for the kept set's.
    std::multiset<std::string> escritos{"INFORME-PONTAVIA.TXT", ".pontavia-conjunto",
                                        ".pontavia-conjunto", "MOVIMIENTO.escrito"};
    for (const auto& t : kTablas)
        escritos.insert(t + ".DBF");
    EXPECT_EQ(vaciadas, escritos);
    EXPECT_LT(apartadosVaciados, planConNombre);
    EXPECT_GT(preparacionVaciada, planConNombre);
    EXPECT_LT(preparacionVaciada, primerCambio);
    // Tamberlo's folder must be flushed after the last table arrives in it, and its flush must
    // actually appear in the log.
    EXPECT_GT(entradasVaciadas, ultimaEntrada);
    EXPECT_LT(entradasVaciadas, registro.size());
    // The files written, and the three folders.
    EXPECT_EQ(esperas, escritos.size() + 3);
}
